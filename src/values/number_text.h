#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/lazy_message.h"
#include "base/text.h"

namespace diadim {

// The number a text holds: optional blanks, an optional sign, digits with an
// optional full stop and fraction (at least one digit in all), an optional
// exponent (E or e, optional sign, digits), optional blanks. Anything else,
// the empty text included, fails with "type mismatch" and the hint, where the
// caller knows what to do next (the form of the record whose field the text
// is); a value beyond the range of a double fails with "overflow". `what`
// names the text for the message, e.g. token 5.
double toNumber(std::u32string_view text, const LazyMessage& what,
                const std::optional<Message>& hint = std::nullopt);

// The number of toNumber, or nothing where toNumber would fail: for a search
// of a table that must not fail.
std::optional<double> numberIn(std::u32string_view text);

// Whether the text is a plain decimal: a number of toNumber's form without
// blanks and without an exponent (+0.021, 5., .5). It may still be beyond the
// range of a double, for which toNumber fails with "overflow".
bool isPlainDecimal(std::u32string_view text);

// A plain decimal without a sign: the N of ±N.
bool isUnsignedDecimal(std::u32string_view text);

// 0 ... 9, half-width.
constexpr bool isDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

// A number as the host reads it back: rounded to 15 significant digits, plain
// from 1E-04 up to below 1E+15, exponent notation (1.5E-07, 1E+15) beyond,
// no trailing zeros, no plus sign, "0" for zero of either sign.
Text toText(double value);

// A number as it is written with 15 significant digits, the form in which the
// host shows it and in which it is rounded: the digits d1 d2 ... d15 (d1 not 0
// unless the number is 0), the power of ten of d1's place, and the sign.
struct SignificantDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The breakdown of a finite number.
SignificantDigits significantDigits(double value);

// An integer's decimal digits, with a minus sign when negative.
Text toText(std::int32_t value);

}  // namespace diadim
