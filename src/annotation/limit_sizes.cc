#include "annotation/limit_sizes.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "annotation/fit_table_format.h"
#include "base/failure.h"
#include "input/tolerance_form.h"
#include "values/number_text.h"

namespace diadim {

namespace {

// The most units a size or a deviation may count, 18 digits, so that the sum of
// two still fits in 64 bits: 3150 mm in units of 10^-14 mm.
constexpr std::int64_t kMostUnits = 999'999'999'999'999'999;

// A decimal number as a count of units of 10^-decimals: 24.979 is 24979 of
// 10^-3.
struct Decimal {
  std::int64_t units = 0;
  int decimals = 0;
};

// units x 10 + digit; a count beyond the most units fails.
std::int64_t shifted(std::int64_t units, int digit, const LazyMessage& row) {
  if (units > (kMostUnits - digit) / 10 || units < -kMostUnits / 10) {
    fail(FailureKind::overflow, {MessageId::limitSizeTooLong, {nested("row", row.message())}},
         {MessageId::hintLimitSizeDeviations});
  }
  return units * 10 + digit;
}

// The decimal whose digits are `digits` (without a full stop) and that has
// `decimals` of them behind it.
Decimal decimalOf(bool negative, std::string_view digits, int decimals, const LazyMessage& row) {
  std::int64_t units = 0;
  for (const char digit : digits) {
    units = shifted(units, digit - '0', row);
  }
  return {negative ? -units : units, decimals};
}

// A plain decimal as isPlainDecimal takes it: +0.021, -0.5, 0, .5, 5.
Decimal decimalOf(std::u32string_view text, const LazyMessage& row) {
  std::string digits;
  int decimals = 0;
  bool inFraction = false;
  for (const char32_t c : text) {
    if (c == U'.') {
      inFraction = true;
    } else if (isDigit(c)) {
      digits.push_back(static_cast<char>(c));
      decimals += inFraction ? 1 : 0;
    }
  }
  return decimalOf(text[0] == U'-', digits, decimals, row);
}

// The diameter as the label shows it: its 15 significant digits without the
// trailing zeros that the label leaves out.
Decimal decimalOf(double value, const LazyMessage& row) {
  const SignificantDigits shown = significantDigits(value);
  std::string digits = shown.digits;
  int decimals = static_cast<int>(digits.size()) - 1 - shown.exponent;
  if (decimals < 0) {
    digits.append(static_cast<std::size_t>(-decimals), '0');
    decimals = 0;
  }
  while (decimals > 0 && digits.back() == '0') {
    digits.pop_back();
    --decimals;
  }
  return decimalOf(shown.negative, digits, decimals, row);
}

// The units of the decimal counted in 10^-decimals, no fewer than its own.
std::int64_t unitsIn(const Decimal& d, int decimals, const LazyMessage& row) {
  std::int64_t units = d.units;
  for (int k = d.decimals; k < decimals; ++k) {
    units = shifted(units, 0, row);
  }
  return units;
}

// 24.979, -0.021, 0.000; never -0.
Text textOf(std::int64_t units, int decimals) {
  std::string digits = std::to_string(units < 0 ? -units : units);
  const auto fraction = static_cast<std::size_t>(decimals);
  if (digits.size() <= fraction) {
    digits.insert(0, fraction + 1 - digits.size(), '0');
  }
  if (fraction > 0) {
    digits.insert(digits.size() - fraction, 1, '.');
  }
  Text text = units < 0 ? U"-" : U"";
  text.append(digits.begin(), digits.end());
  return text;
}

[[noreturn]] void failNoNumber(std::u32string_view text, const LazyMessage& row) {
  fail(FailureKind::typeMismatch,
       {MessageId::limitSizeNeedsNumbers,
        {nested("row", row.message()), quoted("text", Text(text))}},
       {MessageId::hintLimitSizeDeviations});
}

// A deviation text of the row as a decimal; anything else fails.
Decimal deviationOf(std::u32string_view text, const LazyMessage& row) {
  if (!isPlainDecimal(text)) {
    failNoNumber(text, row);
  }
  return decimalOf(text, row);
}

// The N of a single deviation ±N, a plain decimal without a sign.
Decimal halfSpanOf(std::u32string_view text, const LazyMessage& row) {
  const std::u32string_view half = text.empty() || text[0] != kPlusMinus ? U"" : text.substr(1);
  if (!isUnsignedDecimal(half)) {
    failNoNumber(text, row);
  }
  return decimalOf(half, row);
}

}  // namespace

LimitSizes limitSizes(double nominalDiameter, std::u32string_view upperDeviation,
                      std::u32string_view lowerDeviation, const LazyMessage& row) {
  Decimal upper;
  Decimal lower;
  if (upperDeviation == kSingleToleranceMark) {
    upper = halfSpanOf(lowerDeviation, row);
    lower = {-upper.units, upper.decimals};
  } else {
    upper = deviationOf(upperDeviation, row);
    lower = deviationOf(lowerDeviation, row);
  }
  const Decimal nominal = decimalOf(nominalDiameter, row);
  const int decimals = std::max({upper.decimals, lower.decimals, nominal.decimals});
  const std::int64_t base = unitsIn(nominal, decimals, row);
  return {textOf(base + unitsIn(upper, decimals, row), decimals),
          textOf(base + unitsIn(lower, decimals, row), decimals)};
}

}  // namespace diadim
