#pragma once

#include <string>

namespace diadim {

// A number as it is written with 15 significant digits, the form in which the
// host shows it and in which it is rounded: the digits d1 d2 ... d15 (d1 not 0
// unless the number is 0), the power of ten of d1's place, and the sign.
struct SignificantDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The breakdown of a finite number.
SignificantDigits significantDigits(double value);

}  // namespace diadim
