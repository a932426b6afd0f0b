#include "values/checked_arithmetic.h"

#include <cmath>
#include <string>

#include "platform/failure.h"

namespace diadim {

double divide(double dividend, double divisor, std::string_view what) {
  if (divisor == 0) {
    fail(FailureKind::divisionByZero, std::string(what));
  }
  return finite(dividend / divisor, what);
}

double finite(double value, std::string_view what) {
  if (!std::isfinite(value)) {
    fail(FailureKind::overflow, std::string(what) + " is beyond the range of a number");
  }
  return value;
}

}  // namespace diadim
