#include "values/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/failure.h"

namespace diadim {

namespace {

// An exponent beyond any that a number of a file can reach is held at this.
constexpr long long kExponentBound = 1'000'000'000'000LL;

// The length of the run of digits at `from`.
std::size_t digitsAt(std::u32string_view text, std::size_t from) {
  const std::u32string_view rest = text.substr(from);
  return static_cast<std::size_t>(std::find_if_not(rest.begin(), rest.end(), isDigit) -
                                  rest.begin());
}

std::size_t signAt(std::u32string_view text, std::size_t at) {
  return at < text.size() && (text[at] == U'+' || text[at] == U'-') ? 1 : 0;
}

// Whether the text without its blanks has toNumber's form.
bool hasNumberForm(std::u32string_view text) {
  std::size_t i = signAt(text, 0);
  const std::size_t whole = digitsAt(text, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < text.size() && text[i] == U'.') {
    fraction = digitsAt(text, ++i);
    i += fraction;
  }
  if (whole + fraction == 0) {
    return false;
  }
  if (i < text.size() && (text[i] == U'E' || text[i] == U'e')) {
    i += 1 + signAt(text, i + 1);
    const std::size_t exponent = digitsAt(text, i);
    if (exponent == 0) {
      return false;
    }
    i += exponent;
  }
  return i == text.size();
}

// The power of ten that a number of the form that is not 0 has at its first
// digit, plus one: above 0 for a magnitude of 1 and more.
long long weightOf(std::u32string_view number) {
  const std::size_t e = std::min(number.find_first_of(U"Ee"), number.size());
  long long exponent = 0;
  for (const char32_t c : number.substr(e)) {
    if (isDigit(c)) {
      exponent = std::min(exponent * 10 + (c - U'0'), kExponentBound);
    }
  }
  if (number.substr(e).find(U'-') != std::u32string_view::npos) {
    exponent = -exponent;
  }
  const std::u32string_view mantissa = number.substr(0, e);
  const auto point = static_cast<long long>(std::min(mantissa.find(U'.'), mantissa.size()));
  const auto first = static_cast<long long>(mantissa.find_first_of(U"123456789"));
  return exponent + (first < point ? point - first : point + 1 - first);
}

// The number of a text of the grammar, an infinity for one beyond the range of
// a double; nothing for any other text.
std::optional<double> readNumber(std::u32string_view text) {
  const std::size_t start = text.find_first_not_of(U' ');
  if (start == std::u32string_view::npos) {
    return std::nullopt;
  }
  text = text.substr(start, text.find_last_not_of(U' ') + 1 - start);
  if (!hasNumberForm(text)) {
    return std::nullopt;
  }
  // from_chars takes no plus sign; every other character is ASCII.
  std::string number;
  number.reserve(text.size());
  for (const char32_t c : text.substr(text[0] == U'+' ? 1 : 0)) {
    number.push_back(static_cast<char>(c));
  }
  double value = 0;
  const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Above the largest double, or below the smallest, which reads as 0.
    if (weightOf(text) > 0) {
      return std::numeric_limits<double>::infinity();
    }
    return text[0] == U'-' ? -0.0 : 0.0;
  }
  if (error != std::errc() || last != number.data() + number.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

double toNumber(std::u32string_view text, const LazyMessage& what,
                const std::optional<Message>& hint) {
  const std::optional<double> value = readNumber(text);
  if (!value) {
    throw Failure{
        FailureKind::typeMismatch,
        {MessageId::notANumber, {nested("what", what.message()), quoted("text", Text(text))}},
        hint};
  }
  if (std::isinf(*value)) {
    fail(FailureKind::overflow, MessageId::numberBeyondRange,
         {nested("what", what.message()), quoted("text", Text(text))});
  }
  return *value;
}

std::optional<double> numberIn(std::u32string_view text) {
  const std::optional<double> value = readNumber(text);
  return value && std::isinf(*value) ? std::nullopt : value;
}

bool isPlainDecimal(std::u32string_view text) {
  return text.find_first_of(U" Ee") == std::u32string_view::npos && hasNumberForm(text);
}

bool isUnsignedDecimal(std::u32string_view text) {
  return signAt(text, 0) == 0 && isPlainDecimal(text);
}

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
  const std::size_t first = buffer[0] == '-' ? 1 : 0;
  SignificantDigits breakdown{first == 1, buffer[first] + std::string(buffer + first + 2, 14)};
  // from_chars takes no plus sign.
  const char* exponent = buffer + first + 17;
  std::from_chars(exponent + (*exponent == '+' ? 1 : 0), written.ptr, breakdown.exponent);
  return breakdown;
}

Text toText(double value) {
  if (value == 0) {
    return U"0";
  }
  if (!std::isfinite(value)) {
    return std::isnan(value) ? U"nan" : value < 0 ? U"-inf" : U"inf";
  }
  SignificantDigits written = significantDigits(value);
  const int exponent = written.exponent;
  std::string& digits = written.digits;
  digits.erase(digits.find_last_not_of('0') + 1);

  std::string out = written.negative ? "-" : "";
  if (exponent >= -4 && exponent <= 14) {
    // The digits around the point: zeros in front below 1, behind a whole
    // number with fewer digits than its places.
    const auto point = static_cast<std::size_t>(std::max(exponent, 0) + 1);
    std::string plain = std::string(static_cast<std::size_t>(std::max(-exponent, 0)), '0') + digits;
    plain.resize(std::max(plain.size(), point), '0');
    if (plain.size() > point) {
      plain.insert(point, 1, '.');
    }
    out += plain;
  } else {
    out += digits.front();
    if (digits.size() > 1) {
      out += '.' + digits.substr(1);
    }
    out += (exponent < 0 ? "E-" : "E+") + std::string(std::abs(exponent) < 10 ? "0" : "") +
           decimalDigits(std::abs(exponent));
  }
  return fromUtf8(out);
}

Text toText(std::int32_t value) {
  return fromUtf8(decimalDigits(value));
}

}  // namespace diadim
