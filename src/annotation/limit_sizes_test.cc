#include "annotation/limit_sizes.h"

#include <gtest/gtest.h>

#include "expect_failure.h"

namespace diadim {
namespace {

using testing::failsWith;

TEST(LimitSizes, AddsTheDeviationsToTheDiameterAsShownInDecimal) {
  struct Case {
    double nominal;
    Text upper;
    Text lower;
    Text upperLimit;
    Text lowerLimit;
  };
  const Case cases[] = {
      // Trailing zeros of the deviations kept: h7 and H7 at 25.
      {25, U"0", U"-0.021", U"25.000", U"24.979"},
      {25, U"+0.021", U"0", U"25.021", U"25.000"},
      {30, U"+0.010", U"0", U"30.010", U"30.000"},
      // A js row: one blank above ±N gives both limits from N.
      {25, U" ", U"\u00B10.0065", U"25.0065", U"24.9935"},
      {10, U" ", U"\u00B10.0045", U"10.0045", U"9.9955"},
      // Sums that binary rounding gets wrong (0.1 + 0.2, 10.1 - 0.3).
      {0.1, U"+0.2", U"0", U"0.3", U"0.1"},
      {10.1, U"0", U"-0.3", U"10.1", U"9.8"},
      // The diameter with more decimals than the deviations keeps its own.
      {10.125, U"+0.02", U"-0.01", U"10.145", U"10.115"},
      // Below zero: written with its sign, never as -0.
      {0, U"+0.5", U"-0.5", U"0.5", U"-0.5"},
      {0.02, U"0", U"-0.021", U"0.020", U"-0.001"},
      {0.021, U"0", U"-0.021", U"0.021", U"0.000"},
      // The forms of a plain decimal: .5 and 5. and a plus sign.
      {2, U".5", U"-1.", U"2.5", U"1.0"},
      // Large diameters, plain and as the label writes them beyond 1E+15.
      {3150, U"+0.000", U"-0.125", U"3150.000", U"3149.875"},
      {1e15, U"+1", U"0", U"1000000000000001", U"1000000000000000"},
      // 18 digits in the finest decimal, the most that are counted.
      {3150, U"+0.00000000000001", U"-0.00000000000001", U"3150.00000000000001",
       U"3149.99999999999999"},
  };
  for (const Case& c : cases) {
    const LimitSizes limits = limitSizes(c.nominal, c.upper, c.lower, testing::kSomeValue);
    EXPECT_EQ(limits.upper, c.upperLimit) << c.nominal << " " << toUtf8(c.upper);
    EXPECT_EQ(limits.lower, c.lowerLimit) << c.nominal << " " << toUtf8(c.lower);
  }
}

TEST(LimitSizes, ADeviationThatIsNoNumberFails) {
  for (const auto& deviations : std::initializer_list<std::pair<Text, Text>>{
           {U"+21\u00B5m", U"0"},
           {U"0", U""},
           {U"+1e-3", U"0"},
           {U" ", U"0.005"},
           {U" ", U"\u00B1-0.005"},
           {U" ", U"\u00B1"},
       }) {
    // References rather than a structured binding, which clang 14 does not
    // capture in a lambda.
    const Text& upper = deviations.first;
    const Text& lower = deviations.second;
    EXPECT_TRUE(failsWith([&] { limitSizes(25, upper, lower, testing::kSomeValue); },
                          FailureKind::typeMismatch, "the limit sizes need deviations"))
        << toUtf8(upper) << "/" << toUtf8(lower);
  }
}

TEST(LimitSizes, MoreThanEighteenDigitsFailClean) {
  const struct {
    double nominal;
    Text upper;
    Text lower;
  } cases[] = {
      {3150, U"+0.000000000000001", U"0"},
      {25, U"0", U"-0.0000000000000000000001"},
      {1e300, U"0", U"0"},
      {25, U"+1234567890123456789", U"0"},
      {25, U" ", U"\u00B10." + Text(400, U'0') + U"1"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(failsWith([&] { limitSizes(c.nominal, c.upper, c.lower, testing::kSomeValue); },
                          FailureKind::overflow, "have more than 18 digits"))
        << c.nominal << " " << toUtf8(c.upper) << "/" << toUtf8(c.lower);
  }
}

}  // namespace
}  // namespace diadim
