#include "values/checked_arithmetic.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "platform/failure.h"

// Every result is a double when it is checked: a result beyond the range must
// fail here with "overflow", and a barb's end point must come out the same on
// every build. The x87 unit of a 32-bit build keeps intermediate results wider
// than a double; such a build needs SSE2 arithmetic (-msse2 -mfpmath=sse).
static_assert(FLT_EVAL_METHOD == 0,
              "floating-point arithmetic must be in the precision of its type");

namespace diadim {

double divide(double dividend, double divisor, const LazyMessage& what) {
  if (divisor == 0) {
    fail(FailureKind::divisionByZero, MessageId::divisionByZero, {nested("what", what.message())});
  }
  return finite(dividend / divisor, what);
}

double finite(double value, const LazyMessage& what) {
  if (!std::isfinite(value)) {
    fail(FailureKind::overflow, MessageId::valueBeyondRange, {nested("what", what.message())});
  }
  return value;
}

}  // namespace diadim
