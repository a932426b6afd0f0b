/*
 * Checks the breakdown of doubles into sign, 15 digits and power of ten, out to both ends of the
 * finite range.
 */
#include "values/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace diadim {
namespace {

// 0.1 + 0.2 is stored slightly above 0.3, and the excess lies beyond the fifteenth digit, so it
// reads as 3 and zeros with exponent -1.
TEST(SignificantDigits, AreTheFifteenDigitsAsWrittenWithThePowerOfTheFirst) {
  const struct {
    double value;
    bool negative;
    const char* digits;
    int exponent;
  } cases[] = {
      {12.5, false, "125000000000000", 1},
      {-0.0065, true, "650000000000000", -3},
      {0.1 + 0.2, false, "300000000000000", -1},
      {2.675, false, "267500000000000", 0},
      {1e15, false, "100000000000000", 15},
      {std::numeric_limits<double>::denorm_min(), false, "494065645841247", -324},
      {-std::numeric_limits<double>::max(), true, "179769313486232", 308},
  };
  for (const auto& c : cases) {
    const SignificantDigits d = significantDigits(c.value);
    EXPECT_EQ(d.negative, c.negative) << c.value;
    EXPECT_EQ(d.digits, c.digits) << c.value;
    EXPECT_EQ(d.exponent, c.exponent) << c.value;
  }
}

}  // namespace
}  // namespace diadim
