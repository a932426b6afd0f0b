/*
 * Rounds numbers to whole numbers, to 16-bit and 32-bit integers and to a given count of decimals.
 * The integer conversions round the double itself and then check the range of the target type.
 * Rounding to decimals works on characters instead: significantDigits gives 15 decimal digits,
 * these are cut and carried as text, and from_chars turns the result back into a double.
 */
#include "values/rounding.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "base/failure.h"
#include "values/number_text.h"
#include "values/significant_digits.h"

namespace diadim {

namespace {

double nearestWholeHalfEven(double value) {
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) {
    whole += 1;
  }
  return whole;
}

// The range check relies on both limits of Integer being exact as doubles, which holds for 16 and
// 32 bits. The maximum of a 64-bit type would round up and let a value one too large through.
template <typename Integer>
Integer narrowed(double value, const LazyMessage& what, int bits) {
  const double whole = nearestWholeHalfEven(value);
  // Written as a negation so that NaN, for which both comparisons are false, fails too. The check
  // must precede the cast, which is undefined for a value out of range.
  if (!(whole >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
        whole <= static_cast<double>(std::numeric_limits<Integer>::max()))) {
    fail(FailureKind::overflow, MessageId::integerBeyondRange,
         {nested("what", what.message()), plain("value", toText(value)), integer("bits", bits)});
  }
  return static_cast<Integer>(whole);
}

}  // namespace

double integerPart(std::u32string_view text, const LazyMessage& what) {
  return std::floor(toNumber(text, what));
}

std::int16_t toInt16(double value, const LazyMessage& what) {
  return narrowed<std::int16_t>(value, what, 16);
}

std::int32_t toInt32(double value, const LazyMessage& what) {
  return narrowed<std::int32_t>(value, what, 32);
}

double roundHalfEven(double value, std::int32_t decimals) {
  if (decimals < 0) {
    fail(FailureKind::invalidArgument, MessageId::negativeDecimals,
         {plain("decimals", toText(decimals))});
  }
  if (value == 0) {
    return value;
  }
  // The 15 significant digits d1 d2 ... d15 as written, the first of weight
  // 10^exponent.
  const SignificantDigits written = significantDigits(value);
  const std::string& digits = written.digits;
  const bool negative = written.negative;
  const int exponent = written.exponent;

  // Digits of weight 10^-decimals and above are kept; the kept digits read as
  // an integer count units of 10^-decimals.
  const long long keep = static_cast<long long>(exponent) + decimals + 1;
  // For 2.675 with 2 decimals the exponent is 0 and keep is 3: 267 is kept, the dropped 5 and
  // zeros are an exact half, 7 is odd, so 268 results and is read as 268e-2. The sum is made in
  // long long because decimals may be as large as 2147483647.
  std::string decimal;
  if (keep >= static_cast<long long>(digits.size())) {
    // Nothing to round away: the value as its 15-digit form.
    decimal = (negative ? "-" : "") + digits + "e" +
              toUtf8(toText(static_cast<std::int32_t>(exponent - 14)));
  } else {
    std::string kept;
    // When keep is 0 the first digit is already dropped, and the empty kept part counts as even:
    // 0.5 gives 0, 0.6 gives 1. When keep is negative the value is below a tenth of the unit and
    // kept stays empty.
    if (keep >= 0) {
      const auto cut = static_cast<std::size_t>(keep);
      kept = digits.substr(0, cut);
      const std::string_view dropped = std::string_view(digits).substr(cut);
      const bool aboveHalf =
          dropped.front() > '5' ||
          (dropped.front() == '5' && dropped.find_first_not_of('0', 1) != std::string_view::npos);
      const bool exactHalf = !aboveHalf && dropped.front() == '5';
      const bool lastKeptOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
      if (aboveHalf || (exactHalf && lastKeptOdd)) {
        std::size_t k = kept.size();
        // The carry runs through trailing nines: 9.995 with 2 decimals keeps 999, which becomes
        // 000 and then 1000, read as 1000e-2.
        while (k > 0 && kept[k - 1] == '9') {
          kept[--k] = '0';
        }
        if (k == 0) {
          kept.insert(kept.begin(), '1');
        } else {
          ++kept[k - 1];
        }
      }
    }
    // An empty kept part could not be parsed. The zero returned has no minus sign, even for -0.004
    // with 2 decimals.
    if (kept.find_first_not_of('0') == std::string::npos) {
      return 0.0;
    }
    decimal = (negative ? "-" : "") + kept + "e-" + std::string(toUtf8(toText(decimals)));
  }
  double rounded = 0;
  const auto [end, error] =
      std::from_chars(decimal.data(), decimal.data() + decimal.size(), rounded);
  // The 15-digit form can exceed the range although the value did not: the largest double is
  // written 1.79769313486232E+308, slightly above itself.
  if (error != std::errc()) {
    fail(FailureKind::overflow, MessageId::roundedBeyondRange,
         {plain("value", toText(value)), plain("decimals", toText(decimals))});
  }
  return rounded;
}

}  // namespace diadim
