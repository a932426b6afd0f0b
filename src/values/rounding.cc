#include "values/rounding.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "base/failure.h"
#include "values/number_text.h"

namespace diadim {

namespace {

template <typename Integer>
Integer narrowed(double value, const LazyMessage& what, int bits) {
  // The remainder's quotient is the nearest whole number, a half taken to the
  // even one, in any rounding mode (a library the window loads may set one).
  const double whole = value - std::remainder(value, 1.0);
  if (!(whole >= static_cast<double>(std::numeric_limits<Integer>::min()) &&
        whole <= static_cast<double>(std::numeric_limits<Integer>::max()))) {
    fail(FailureKind::overflow, MessageId::integerBeyondRange,
         {nested("what", what.message()), plain("value", toText(value)), integer("bits", bits)});
  }
  return static_cast<Integer>(whole);
}

}  // namespace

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
  // Digits of weight 10^-decimals and above are kept; the kept digits read as
  // an integer count units of 10^-decimals.
  const long long keep = static_cast<long long>(written.exponent) + decimals + 1;
  std::string decimal = written.negative ? "-" : "";
  if (keep >= static_cast<long long>(digits.size())) {
    // Nothing to round away: the value as its 15-digit form.
    decimal += digits + "e" + decimalDigits(written.exponent - 14);
  } else {
    if (keep < 0) {
      return 0.0;
    }
    const auto cut = static_cast<std::size_t>(keep);
    long long units = 0;
    std::from_chars(digits.data(), digits.data() + cut, units);
    const std::string_view dropped = std::string_view(digits).substr(cut);
    const bool beyondFive = dropped.find_first_not_of('0', 1) != std::string_view::npos;
    if (dropped.front() > '5' || (dropped.front() == '5' && (beyondFive || units % 2 == 1))) {
      ++units;
    }
    if (units == 0) {
      return 0.0;
    }
    decimal += decimalDigits(units) + "e-" + decimalDigits(decimals);
  }
  double rounded = 0;
  const auto [end, error] =
      std::from_chars(decimal.data(), decimal.data() + decimal.size(), rounded);
  if (error != std::errc()) {
    fail(FailureKind::overflow, MessageId::roundedBeyondRange,
         {plain("value", toText(value)), plain("decimals", toText(decimals))});
  }
  return rounded;
}

}  // namespace diadim
