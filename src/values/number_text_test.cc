/*
 * Checks the conversions between text and numbers in both directions: toText for doubles and
 * integers, toNumber for accepted, rejected and overflowing text, and isPlainDecimal for the
 * narrower form without blanks or exponent. The tests walk lists of cases and print the case at
 * hand when one does not hold. Expected failures run inside a lambda given to failsWith, which
 * takes the failure kind and, where it matters, message text. For exact values std::from_chars is
 * the reference, read from the same characters.
 */
#include "values/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "expect_failure.h"

namespace diadim {
namespace {

using testing::failsWith;

// The form is chosen after rounding to 15 digits, not before: 999999999999999.7 is below 1E+15 but
// rounds up to it, so it is written with an exponent. 10 + 1e-14 differs from 10 only in the 16th
// digit and is written as 10.
TEST(ToText, WritesNumbersAsTheHostReadsThem) {
  const struct {
    double value;
    const char32_t* text;
  } cases[] = {
      {100, U"100"},
      {250.0, U"250"},
      {-3.25, U"-3.25"},
      {12.50, U"12.5"},
      {0.5, U"0.5"},
      {1.0 / 3, U"0.333333333333333"},
      {2.0 / 3, U"0.666666666666667"},
      {0.1 + 0.2, U"0.3"},
      {10 + 1e-14, U"10"},
      {123456789012345, U"123456789012345"},
      {1234567890123456, U"1.23456789012346E+15"},
      {999999999999999.7, U"1E+15"},
      {1e15, U"1E+15"},
      {1e100, U"1E+100"},
      {1e-4, U"0.0001"},
      {0.00012345, U"0.00012345"},
      {1e-5, U"1E-05"},
      {1.5e-7, U"1.5E-07"},
      {-1e-300, U"-1E-300"},
      {0.0, U"0"},
      {-0.0, U"0"},
      {std::numeric_limits<double>::max(), U"1.79769313486232E+308"},
      {-107.5, U"-107.5"},
      // No step gives these; written as words all the same.
      {std::numeric_limits<double>::infinity(), U"inf"},
      {-std::numeric_limits<double>::infinity(), U"-inf"},
      {std::numeric_limits<double>::quiet_NaN(), U"nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toText(c.value), c.text) << c.value;
  }
}

TEST(ToText, WritesIntegersWithTheirSign) {
  EXPECT_EQ(toText(std::int32_t{0}), U"0");
  EXPECT_EQ(toText(std::int32_t{-32768}), U"-32768");
  EXPECT_EQ(toText(std::int32_t{17}), U"17");
}

// Values are compared exactly, without a tolerance, so 0.1 must give the very double of the
// literal. 1e-999 is too small for a double and reads as 0 instead of failing.
TEST(ToNumber, ReadsTheNumberGrammar) {
  const struct {
    const char32_t* text;
    double value;
  } cases[] = {
      {U"12.5", 12.5}, {U"-3", -3},    {U"+4", 4},          {U".5", 0.5}, {U"1e3", 1000},
      {U" 7 ", 7},     {U"1E+2", 100}, {U"-.5e-1", -0.05},  {U"5.", 5},   {U"007", 7},
      {U"0.1", 0.1},   {U"1e-999", 0}, {U"2.5E-3", 0.0025},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toNumber(c.text, testing::kSomeValue), c.value) << toUtf8(c.text);
  }
}

// A number followed by something else fails as a whole: 5x is not read as 5, nor 1e as 1. U+FF11
// is the full-width digit one, which does not count as a digit.
TEST(ToNumber, RejectsWhatIsNotANumber) {
  for (const char32_t* text : {U"", U" ", U"abc", U"1.2.3", U"5x", U"+", U"-", U".", U"1e", U"1e+",
                               U"1 2", U"0x10", U"--1", U"1,5", U"\uFF11", U"e5"}) {
    EXPECT_TRUE(
        failsWith([&] { toNumber(text, testing::tokenWhat(5, MessageId::roleUnusedNumber)); },
                  FailureKind::typeMismatch, "token 5 (unused number)"))
        << toUtf8(text);
  }
}

TEST(ToNumber, NamesTheTextInTheFailure) {
  EXPECT_TRUE(failsWith([] { toNumber(U"abc", testing::tokenWhat(7, MessageId::roleTextLift)); },
                        FailureKind::typeMismatch, "token 7 (text lift) \"abc\" is not a number"));
}

// Only the large end fails. 0.000001e-400 lies far below the smallest double and gives 0, while
// -123456e400 overflows whatever its sign.
TEST(ToNumber, FailsWithOverflowBeyondTheRangeOfADouble) {
  EXPECT_TRUE(failsWith([] { toNumber(U"1e309", testing::kSomeValue); }, FailureKind::overflow,
                        "the diameter of the circle \"1e309\" is beyond the range of a number"));
  EXPECT_TRUE(
      failsWith([] { toNumber(U"-123456e400", testing::kSomeValue); }, FailureKind::overflow));
  EXPECT_EQ(toNumber(U"0.000001e-400", testing::kSomeValue), 0);
}

TEST(IsPlainDecimal, IsTheNumberFormWithoutBlanksAndExponent) {
  for (const char32_t* text : {U"0", U"+0.021", U"-0.05", U"5.", U".5", U"+.5", U"007"}) {
    EXPECT_TRUE(isPlainDecimal(text)) << toUtf8(text);
  }
  // Texts such as 1e-3 and those with a blank before or after the digit are numbers for toNumber
  // but not plain decimals. The full-width minus and zero are neither.
  for (const char32_t* text : {U"", U"+", U".", U"+.", U" 1", U"1 ", U"1e-3", U"1E3", U"1.2.3",
                               U"--1", U"\uFF0D0.05", U"\uFF10", U"0x1", U"h7"}) {
    EXPECT_FALSE(isPlainDecimal(text)) << toUtf8(text);
  }
  // Of the plain form however large; its value is toNumber's overflow.
  EXPECT_TRUE(isPlainDecimal(Text(400, U'9')));
}

// The correctly rounded double, as from_chars reads the same text: at 15 and 16
// digits, for tiny fractions, negative zero, and numbers of many digits, whose
// digits beyond those that can matter are not kept.
TEST(ToNumber, ReadsAsFromCharsReadsTheSameText) {
  // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even
  // 9007199254740992. In the built strings length and exponent cancel out: 1000 ones with e-1000
  // make 0.111..., and a 1 in decimal place 2001 with e2000 makes 0.1. Neither the digit count nor
  // the exponent alone may therefore decide on overflow or zero.
  const std::string texts[] = {
      "0.1",
      "0.2",
      "0.3",
      "0.7",
      "-0.021",
      "0.0065",
      "123456789012345",
      "1234567890123456",
      "9007199254740993",
      "0.000000000000001",
      "0.123456789012345",
      "99999999999999.9",
      "1.7976931348623157",
      "4.35",
      "2.675",
      "1E+300",
      "0.1e1",
      "-0",
      "-0.0",
      "17.100000000000001",
      std::string(300, '9'),
      std::string(1000, '1') + "e-1000",
      "0." + std::string(2000, '0') + "1e2000",
      "1." + std::string(900, '0') + "1",
      "2.2250738585072011" + std::string(900, '0') + "1e-308",
      "9007199254740993" + std::string(800, '0') + "1e-800",
  };
  for (const std::string& text : texts) {
    double expected = 0;
    // from_chars accepts no leading blank or plus sign, so the texts above have none; a text it
    // could not read would leave expected at 0.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double read = toNumber(fromUtf8(text), testing::kSomeValue);
    EXPECT_EQ(read, expected) << text;
    // 0.0 and -0.0 compare equal, so the sign of "-0" needs a check of its own.
    EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
  }
  // Every decimal of three digits after the point from 0 to 10.
  for (int thousandths = 0; thousandths <= 10000; ++thousandths) {
    // Adding 1000 and dropping the first character keeps the leading zeros of the fraction: 2045
    // gives "2." and, from 1045, "045".
    const std::string text = std::to_string(thousandths / 1000) + "." +
                             std::to_string(1000 + thousandths % 1000).substr(1);
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    // ASSERT stops at the first difference, where EXPECT could report thousands.
    ASSERT_EQ(toNumber(fromUtf8(text), testing::kSomeValue), expected) << text;
  }
}

}  // namespace
}  // namespace diadim
