#include "values/checked_arithmetic.h"

#include <cfloat>
#include <cmath>

#include "base/failure.h"

// Every result is a double when it is checked: a result beyond the range must
// fail here with "overflow", and a barb's end point must come out the same on
// every build. The x87 unit of a 32-bit build keeps intermediate results wider
// than a double; such a build needs SSE2 arithmetic (-msse2 -mfpmath=sse).
// A library that does not say how it evaluates (FLT_EVAL_METHOD is a C99 and
// C++11 macro, not every runtime has it) is not checked here.
#if defined(FLT_EVAL_METHOD)
static_assert(FLT_EVAL_METHOD == 0,
              "floating-point arithmetic must be in the precision of its type");
#endif

namespace diadim {

double finite(double value, const LazyMessage& what) {
  if (!std::isfinite(value)) {
    fail(FailureKind::overflow, MessageId::valueBeyondRange, {nested("what", what.message())});
  }
  return value;
}

}  // namespace diadim
