/*
 * Pins the rounding rules by example: a parsed number text floored, whole numbers with halves to
 * even and the range checked after rounding, and decimals rounded on the 15 digits as written.
 * Refused inputs are checked by failure kind. Each expected integer or text can be worked out by
 * hand from these rules.
 */
#include "values/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "expect_failure.h"
#include "values/number_text.h"

namespace diadim {
namespace {

using testing::failsWith;

// The whole part of a number text, as the host's whole parts are taken: toward
// minus infinity.
double integerPart(std::u32string_view text, const LazyMessage& what) {
  return std::floor(toNumber(text, what));
}

TEST(IntegerPart, RoundsTowardMinusInfinity) {
  EXPECT_EQ(integerPart(U"1.9", testing::kSomeValue), 1);
  EXPECT_EQ(integerPart(U"-0.5", testing::kSomeValue), -1);
  // Truncation would give -2 here; the floor gives -3.
  EXPECT_EQ(integerPart(U"-2.5", testing::kSomeValue), -3);
  EXPECT_TRUE(failsWith([] { integerPart(U"x", testing::kSomeValue); }, FailureKind::typeMismatch));
}

TEST(ToInt16, RoundsHalvesToEvenThenChecksTheRange) {
  const struct {
    double value;
    int expected;
  } cases[] = {{2.5, 2}, {3.5, 4},         {-2.5, -2},      {2.4, 2},
               {2.6, 3}, {-32768, -32768}, {32767.4, 32767}};
  // Whatever rounding mode the process was left in.
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    // A mode that cannot be set ends the test, as the cases would otherwise pass without having
    // tried it.
    ASSERT_EQ(std::fesetround(mode), 0);
    for (const auto& c : cases) {
      // Being volatile, the value is read at run time, so the conversion cannot be worked out
      // beforehand under the default mode.
      const volatile double value = c.value;
      EXPECT_EQ(toInt16(value, testing::kSomeValue), c.expected) << c.value << " mode " << mode;
    }
  }
  // The mode outlives the loop and would reach the later tests of this process.
  std::fesetround(FE_TONEAREST);
  EXPECT_TRUE(
      failsWith([] { toInt16(32767.5, testing::kSomeValue); }, FailureKind::overflow,
                "the diameter of the circle 32767.5 is beyond the range of a 16-bit integer"));
  // Rounds to -32769, one below the range.
  EXPECT_TRUE(failsWith([] { toInt16(-32768.6, testing::kSomeValue); }, FailureKind::overflow));
}

TEST(ToInt32, ChecksTheSignedRange) {
  EXPECT_EQ(toInt32(2147483647.4, testing::kSomeValue), 2147483647);
  // The half goes to the even -2147483648, which is just within range, while 2147483647.5 below
  // goes to 2147483648, one too many.
  EXPECT_EQ(toInt32(-2147483648.5, testing::kSomeValue), -2147483648LL);
  EXPECT_TRUE(failsWith([] { toInt32(2147483647.5, testing::kSomeValue); }, FailureKind::overflow));
  EXPECT_TRUE(failsWith([] { toInt32(1e300, testing::kSomeValue); }, FailureKind::overflow));
}

// For 2.675 with 2 decimals, 267 is kept and a lone 5 dropped; 267 is odd, so it becomes 268. For
// 1.005 the kept 100 is even and stays. 0.0006 keeps fewer than no digits and gives 0.
TEST(RoundHalfEven, RoundsTheValueAsItIsWritten) {
  const struct {
    double value;
    int decimals;
    const char32_t* text;
  } cases[] = {
      {2.5, 0, U"2"},
      {3.5, 0, U"4"},
      {-2.5, 0, U"-2"},
      {1.5, 0, U"2"},
      {0.5, 0, U"0"},
      {0.6, 0, U"1"},
      {0.125, 2, U"0.12"},
      {0.375, 2, U"0.38"},
      {2.675, 2, U"2.68"},
      {10.35, 1, U"10.4"},
      {2.665, 2, U"2.66"},
      {1.005, 2, U"1"},
      {20, 2, U"20"},
      {10.5, 2, U"10.5"},
      {9.995, 2, U"10"},
      {99.96, 1, U"100"},
      {0.004, 2, U"0"},
      {0.006, 2, U"0.01"},
      {0.0006, 2, U"0"},
      {25, 0, U"25"},
      {10.25, 2, U"10.25"},
      {10.2500001, 4, U"10.25"},
      {1.0 / 3, 20, U"0.333333333333333"},
      {1.0 / 3, 2147483647, U"0.333333333333333"},
      {-0.125, 2, U"-0.12"},
      {123456.5, 0, U"123456"},
      {1e300, 3, U"1E+300"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toText(roundHalfEven(c.value, c.decimals)), c.text) << c.value << " " << c.decimals;
  }
}

TEST(RoundHalfEven, RejectsANegativeDecimalCount) {
  EXPECT_TRUE(
      failsWith([] { roundHalfEven(2.5, -1); }, FailureKind::invalidArgument, "-1 decimals"));
}

}  // namespace
}  // namespace diadim
