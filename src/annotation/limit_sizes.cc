#include "annotation/limit_sizes.h"

#include <algorithm>
#include <string>

#include "annotation/fit_table_format.h"
#include "base/failure.h"
#include "input/tolerance_form.h"
#include "values/number_text.h"
#include "values/significant_digits.h"

namespace diadim {

namespace {

// A decimal number as its digits: value = (negative ? -1 : 1) x digits x
// 10^-decimals, the digits without leading zeros ("" for 0).
struct Decimal {
  bool negative = false;
  std::string digits;
  int decimals = 0;
};

std::string withoutLeadingZeros(std::string digits) {
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  return digits;
}

// A plain decimal as isPlainDecimal takes it: +0.021, -0.5, 0, .5, 5.
Decimal decimalOf(std::u32string_view text) {
  Decimal d;
  std::size_t k = 0;
  if (text[0] == U'+' || text[0] == U'-') {
    d.negative = text[0] == U'-';
    k = 1;
  }
  bool inFraction = false;
  for (; k < text.size(); ++k) {
    if (text[k] == U'.') {
      inFraction = true;
    } else {
      d.digits.push_back(static_cast<char>(text[k]));
      d.decimals += inFraction ? 1 : 0;
    }
  }
  d.digits = withoutLeadingZeros(std::move(d.digits));
  return d;
}

// The diameter as the label shows it: its 15 significant digits without the
// trailing zeros that the label leaves out.
Decimal decimalOf(double value) {
  const SignificantDigits shown = significantDigits(value);
  Decimal d{shown.negative, shown.digits,
            static_cast<int>(shown.digits.size()) - 1 - shown.exponent};
  if (d.decimals < 0) {
    d.digits.append(static_cast<std::size_t>(-d.decimals), '0');
    d.decimals = 0;
  }
  while (d.decimals > 0 && d.digits.back() == '0') {
    d.digits.pop_back();
    --d.decimals;
  }
  d.digits = withoutLeadingZeros(std::move(d.digits));
  return d;
}

Decimal withDecimals(Decimal d, int decimals) {
  if (!d.digits.empty()) {
    d.digits.append(static_cast<std::size_t>(decimals - d.decimals), '0');
  }
  d.decimals = decimals;
  return d;
}

// Whether a's digits are less than b's, both without leading zeros.
bool lessInSize(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string digitSum(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  for (std::size_t k = 0; k < std::max(a.size(), b.size()) || carry != 0; ++k) {
    const int da = k < a.size() ? a[a.size() - 1 - k] - '0' : 0;
    const int db = k < b.size() ? b[b.size() - 1 - k] - '0' : 0;
    sum.push_back(static_cast<char>('0' + (da + db + carry) % 10));
    carry = (da + db + carry) / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return sum;
}

// a - b for a not less than b.
std::string digitDifference(const std::string& a, const std::string& b) {
  std::string difference;
  int borrow = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    int digit =
        (a[a.size() - 1 - k] - '0') - borrow - (k < b.size() ? b[b.size() - 1 - k] - '0' : 0);
    borrow = digit < 0 ? 1 : 0;
    difference.push_back(static_cast<char>('0' + digit + 10 * borrow));
  }
  std::reverse(difference.begin(), difference.end());
  return withoutLeadingZeros(std::move(difference));
}

// a + b, both with the same decimals.
Decimal sum(const Decimal& a, const Decimal& b) {
  if (a.negative == b.negative) {
    return {a.negative, digitSum(a.digits, b.digits), a.decimals};
  }
  if (lessInSize(a.digits, b.digits)) {
    return {b.negative, digitDifference(b.digits, a.digits), a.decimals};
  }
  return {a.negative, digitDifference(a.digits, b.digits), a.decimals};
}

// 24.979, -0.021, 0.000; never -0.
Text textOf(const Decimal& d) {
  std::string digits = d.digits;
  const auto decimals = static_cast<std::size_t>(d.decimals);
  if (digits.size() <= decimals) {
    digits.insert(0, decimals + 1 - digits.size(), '0');
  }
  if (decimals > 0) {
    digits.insert(digits.size() - decimals, 1, '.');
  }
  Text text = d.negative && !d.digits.empty() ? U"-" : U"";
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
  return decimalOf(text);
}

// The N of a single deviation ±N, a plain decimal without a sign.
Decimal halfSpanOf(std::u32string_view text, const LazyMessage& row) {
  const std::u32string_view half = text.empty() || text[0] != kPlusMinus ? U"" : text.substr(1);
  if (!isUnsignedDecimal(half)) {
    failNoNumber(text, row);
  }
  return decimalOf(half);
}

}  // namespace

LimitSizes limitSizes(double nominalDiameter, std::u32string_view upperDeviation,
                      std::u32string_view lowerDeviation, const LazyMessage& row) {
  Decimal upper;
  Decimal lower;
  if (upperDeviation == kSingleToleranceMark) {
    upper = halfSpanOf(lowerDeviation, row);
    lower = upper;
    lower.negative = true;
  } else {
    upper = deviationOf(upperDeviation, row);
    lower = deviationOf(lowerDeviation, row);
  }
  const Decimal nominal = decimalOf(nominalDiameter);
  const int decimals = std::max({upper.decimals, lower.decimals, nominal.decimals});
  const Decimal base = withDecimals(nominal, decimals);
  return {textOf(sum(base, withDecimals(upper, decimals))),
          textOf(sum(base, withDecimals(lower, decimals)))};
}

}  // namespace diadim
