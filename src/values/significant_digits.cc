#include "values/significant_digits.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace diadim {

SignificantDigits significantDigits(double value) {
  // Infinity and NaN have no digits; to_chars writes them as words, which have
  // no exponent to read.
  if (!std::isfinite(value)) {
    return {std::signbit(value), "0", 0};
  }
  // d.dddddddddddddde±x, to_chars' scientific form with 14 decimals.
  char buffer[40];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view form(buffer, static_cast<std::size_t>(written.ptr - buffer));
  SignificantDigits breakdown;
  breakdown.negative = form.front() == '-';
  const std::size_t ePosition = form.find('e');
  for (std::size_t k = breakdown.negative ? 1 : 0; k < ePosition; ++k) {
    if (form[k] != '.') {
      breakdown.digits.push_back(form[k]);
    }
  }
  std::from_chars(form.data() + ePosition + (form[ePosition + 1] == '+' ? 2 : 1),
                  form.data() + form.size(), breakdown.exponent);
  return breakdown;
}

}  // namespace diadim
