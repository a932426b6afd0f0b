/*
 * Checks toNumber against a second, self-contained reader of the same grammar. Each text goes
 * through readEarlier and readNow, which both answer with a state and a value, and the two answers
 * must agree in state and in every bit of the value. The texts are hand-picked ones at the limits
 * of a double, then 20,000 random ones from NearNumbers. Both readers leave the final rounding to
 * std::from_chars, so the comparison covers the form, the sign, long digit runs and the range, not
 * the rounding itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "base/failure.h"
#include "expect_failure.h"
#include "values/number_text.h"

namespace diadim {
namespace {

// The number reader as it was before it checked the form and then converted
// the whole text: each character once, with at most 800 digits copied.
struct EarlierReading {
  // With notANumber and tooLarge the value is set to 0, so the bits can be compared whatever the
  // state.
  enum { number, notANumber, tooLarge } state;
  double value;
};

bool isEarlierDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

// Reduces the text to its significant digits and a power of ten, then converts that short form.
// For "0.0125" the digits are 125 and pointWeight is -1, so the power is -1 + 0 - 3 = -4 and
// "125e-4" is converted.
EarlierReading readEarlier(std::u32string_view text) {
  // Enough for correct rounding: a double, or the midpoint between two neighbours, has fewer
  // significant decimal digits than this. Of the digits behind them it only matters whether one is
  // not 0.
  constexpr std::size_t kKeptDigits = 800;
  constexpr long long kExponentBound = 1'000'000'000'000LL;
  const EarlierReading noNumber{EarlierReading::notANumber, 0};
  const char32_t* i = text.data();
  const char32_t* const end = i + text.size();
  while (i != end && *i == U' ') {
    ++i;
  }
  bool negative = false;
  if (i != end && (*i == U'+' || *i == U'-')) {
    negative = *i == U'-';
    ++i;
  }
  // Room for the sign, the kept digits, one extra digit for a dropped remainder, the "e" and the
  // power.
  char decimal[1 + kKeptDigits + 1 + 1 + 24];
  decimal[0] = '-';
  // A negative number starts its digits behind the "-"; otherwise they overwrite it.
  char* const digits = decimal + (negative ? 1 : 0);
  std::size_t kept = 0;
  // The power of ten of the first digit that is not 0, plus one: 3 for "250", -1 for "0.0125".
  long long pointWeight = 0;
  bool droppedNonZero = false;
  std::size_t digitCount = 0;
  const auto takeDigit = [&](char32_t c, bool integerDigit) {
    ++digitCount;
    // Leading zeros are not stored, but behind the point each one lowers the weight. They still
    // count in digitCount, which tells "0" from a lone ".".
    if (kept == 0 && c == U'0') {
      if (!integerDigit) {
        --pointWeight;
      }
      return;
    }
    if (integerDigit) {
      ++pointWeight;
    }
    if (kept < kKeptDigits) {
      digits[kept++] = static_cast<char>(c);
    } else if (c != U'0') {
      droppedNonZero = true;
    }
  };
  while (i != end && isEarlierDigit(*i)) {
    takeDigit(*i++, true);
  }
  if (i != end && *i == U'.') {
    ++i;
    while (i != end && isEarlierDigit(*i)) {
      takeDigit(*i++, false);
    }
  }
  if (digitCount == 0) {
    return noNumber;
  }
  long long exponent = 0;
  if (i != end && (*i == U'E' || *i == U'e')) {
    ++i;
    bool negativeExponent = false;
    if (i != end && (*i == U'+' || *i == U'-')) {
      negativeExponent = *i == U'-';
      ++i;
    }
    const char32_t* const exponentStart = i;
    while (i != end && isEarlierDigit(*i)) {
      // Stops growing at the bound, so 25 exponent digits cannot overflow: the largest result
      // stays below ten times the bound.
      if (exponent < kExponentBound) {
        exponent = exponent * 10 + (*i - U'0');
      }
      ++i;
    }
    if (i == exponentStart) {
      return noNumber;
    }
    exponent = negativeExponent ? -exponent : exponent;
  }
  while (i != end && *i == U' ') {
    ++i;
  }
  if (i != end) {
    return noNumber;
  }
  const double zero = negative ? -0.0 : 0.0;
  // Decided before the exponent is used, so "0e999999999999999999" is 0 and not too large.
  if (kept == 0) {
    return {EarlierReading::number, zero};
  }
  // A final 1 stands for everything dropped, so that a number just above a midpoint is not rounded
  // as if it lay on it.
  if (droppedNonZero) {
    digits[kept++] = '1';
  }
  const long long power = pointWeight + exponent - static_cast<long long>(kept);
  char* decimalEnd = digits + kept;
  *decimalEnd++ = 'e';
  decimalEnd = std::to_chars(decimalEnd, decimal + sizeof decimal, power).ptr;
  double value = 0;
  const auto [last, error] = std::from_chars(decimal, decimalEnd, value);
  if (error == std::errc::result_out_of_range) {
    // from_chars reports both ends of the range alike. A positive sum means a magnitude of at
    // least 1, hence too large; otherwise the number is too small and reads as a zero with its
    // sign.
    if (pointWeight + exponent > 0) {
      return {EarlierReading::tooLarge, 0};
    }
    return {EarlierReading::number, zero};
  }
  if (error != std::errc() || last != decimalEnd) {
    return noNumber;
  }
  return {EarlierReading::number, value};
}

// What toNumber makes of the text, in the earlier reader's terms.
EarlierReading readNow(std::u32string_view text) {
  try {
    return {EarlierReading::number, toNumber(text, testing::kSomeValue)};
  } catch (const Failure& failure) {
    // Any failure other than overflow counts as not a number.
    return {failure.kind == FailureKind::overflow ? EarlierReading::tooLarge
                                                  : EarlierReading::notANumber,
            0};
  }
}

// Texts near the grammar: runs of digits (some of 2,000), full stops, signs,
// exponents (some of 25 digits), blanks, and now and then a stray character.
class NearNumbers {
 public:
  explicit NearNumbers(std::uint32_t seed) : random_(seed) {}

  // Strings together one to eight random parts without regard to order, so valid numbers and near
  // misses both occur.
  Text next() {
    Text text;
    const int parts = below(8) + 1;
    for (int part = 0; part < parts; ++part) {
      switch (below(10)) {
        case 0:
        case 1:
        case 2:
          // 2,000 digits go well past the 800 that readEarlier keeps.
          digits(text, below(20) == 0 ? 2000 : below(25) + 1);
          break;
        case 3:
          text += U'.';
          break;
        case 4:
          text += below(2) == 0 ? U'+' : U'-';
          break;
        case 5:
          text += below(2) == 0 ? U'E' : U'e';
          break;
        case 6:
          text += U' ';
          break;
        case 7:
          text += U"0000000000";
          break;
        case 8:
          text += U"e-";
          digits(text, below(4) == 0 ? 25 : below(4) + 1);
          break;
        default:
          text += Text(U"x,\u00B1\uFF11\t9")[static_cast<std::size_t>(below(6))];
          break;
      }
    }
    return text;
  }

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  void digits(Text& text, int count) {
    // A third of the runs are one random digit followed by zeros, such as 7000.
    const bool zeros = below(3) == 0;
    for (int k = 0; k < count; ++k) {
      text += static_cast<char32_t>(U'0' + static_cast<char32_t>(zeros && k > 0 ? 0 : below(10)));
    }
  }

  std::mt19937 random_;
};

void expectSameReading(const Text& text) {
  const EarlierReading before = readEarlier(text);
  const EarlierReading now = readNow(text);
  EXPECT_EQ(now.state, before.state) << toUtf8(text);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(now.value), std::bit_cast<std::uint64_t>(before.value))
      << toUtf8(text);
}

TEST(NumberReading, MatchesTheEarlierReaderAtTheEndsOfTheRange) {
  // The first digit that is not 0 has weight -1990. With e2300 the number is about 1.8e309 and too
  // large; with e2299 it is the largest double.
  const Text longFraction = U"0." + Text(1990, U'0') + U"17976931348623157";
  for (const Text& text :
       {Text(U"1.7976931348623157e308"), Text(U"1.7976931348623158e308"),
        Text(U"1.7976931348623159e308"), Text(U"-1.8e308"), Text(U"2.4703282292062327e-324"),
        Text(U"2.4703282292062328e-324"), Text(U"-4.9e-324"), Text(U"2.2250738585072011e-308"),
        Text(U"0e999999999999999999"), Text(U"-0.0"), longFraction + U"e2300",
        longFraction + U"e2299", Text(1000, U'9') + U"e-1000", U"1" + Text(2000, U'0') + U"1"}) {
    expectSameReading(text);
  }
}

TEST(NumberReading, MatchesTheEarlierReaderInValueSignAndFailure) {
  // The fixed seed repeats the same texts on each run with the same standard library.
  NearNumbers texts(38);
  int numbers = 0;
  for (int k = 0; k < 20'000; ++k) {
    const Text text = texts.next();
    const EarlierReading before = readEarlier(text);
    const EarlierReading now = readNow(text);
    ASSERT_EQ(now.state, before.state) << toUtf8(text);
    // Bits, unlike ==, tell -0.0 from 0.0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(now.value), std::bit_cast<std::uint64_t>(before.value))
        << toUtf8(text);
    numbers += before.state == EarlierReading::number ? 1 : 0;
  }
  // The texts are near enough to reach every path: many read as numbers.
  EXPECT_GT(numbers, 2'000);
}

}  // namespace
}  // namespace diadim
