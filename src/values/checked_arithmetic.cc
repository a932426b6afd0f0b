#include "values/checked_arithmetic.h"

#include <cmath>
#include <string>

#include "platform/failure.h"

namespace diadim {

double divide(double dividend, double divisor, const Message& what) {
  if (divisor == 0) {
    fail(FailureKind::divisionByZero, MessageId::divisionByZero, {nested("what", what)});
  }
  return finite(dividend / divisor, what);
}

double finite(double value, const Message& what) {
  if (!std::isfinite(value)) {
    fail(FailureKind::overflow, MessageId::valueBeyondRange, {nested("what", what)});
  }
  return value;
}

}  // namespace diadim
