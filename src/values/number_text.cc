#include "values/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "platform/failure.h"
#include "values/significant_digits.h"

namespace diadim {

namespace {

bool isDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

[[noreturn]] void notANumber(const Text& text, const Message& what) {
  fail(FailureKind::typeMismatch, MessageId::notANumber, {nested("what", what), quoted("text", text)});
}

// For a decimal that from_chars finds out of range: true when it lies above the
// largest double, false when it lies below the smallest (and so reads as zero).
bool isTooLarge(std::string_view mantissa, std::string_view exponent) {
  const std::size_t point = mantissa.find('.');
  const std::string_view integerDigits = mantissa.substr(0, point);
  long long weight =
      static_cast<long long>(integerDigits.size()) - (mantissa.front() == '-' ? 2 : 1);
  long long firstWeight = 0;
  bool found = false;
  for (char c : mantissa) {
    if (c == '-' || c == '.') {
      continue;
    }
    if (c != '0') {
      firstWeight = weight;
      found = true;
      break;
    }
    --weight;
  }
  long long power = 0;
  for (char c : exponent) {
    if (c >= '0' && c <= '9' && power < 1000000) {
      power = power * 10 + (c - '0');
    }
  }
  if (!exponent.empty() && exponent.front() == '-') {
    power = -power;
  }
  return found && firstWeight + power > 0;
}

// Decimal digits of an integer, independent of the locale.
std::string decimalDigits(long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// What a text reads as under the grammar of toNumber.
struct NumberReading {
  enum { number, notANumber, tooLarge } state;
  double value;
};

// Up to 15 decimal digits make an integer that a double holds exactly, as it
// holds the powers of ten up to 1E+15; the quotient of the two is then the
// correctly rounded value of the decimal, as from_chars gives it.
constexpr std::size_t kMaxExactDigits = 15;
constexpr double kExactPowersOfTen[kMaxExactDigits + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

std::string asciiOf(std::u32string_view digits) {
  std::string ascii;
  for (const char32_t c : digits) {
    ascii.push_back(static_cast<char>(c));
  }
  return ascii;
}

NumberReading readNumber(std::u32string_view text) {
  const NumberReading noNumber{NumberReading::notANumber, 0};
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == U' ') {
    ++i;
  }
  bool negative = false;
  if (i < n && (text[i] == U'+' || text[i] == U'-')) {
    negative = text[i] == U'-';
    ++i;
  }
  // The digits' value, used only while there are at most kMaxExactDigits.
  std::uint64_t digitValue = 0;
  const std::size_t integerStart = i;
  while (i < n && isDigit(text[i])) {
    digitValue = digitValue * 10 + (text[i++] - U'0');
  }
  const std::size_t integerEnd = i;
  const bool point = i < n && text[i] == U'.';
  std::size_t fractionStart = i;
  if (point) {
    fractionStart = ++i;
    while (i < n && isDigit(text[i])) {
      digitValue = digitValue * 10 + (text[i++] - U'0');
    }
  }
  const std::size_t fractionDigits = i - fractionStart;
  const std::size_t digits = (integerEnd - integerStart) + fractionDigits;
  if (digits == 0) {
    return noNumber;
  }
  std::size_t exponentStart = i;
  const bool hasExponent = i < n && (text[i] == U'E' || text[i] == U'e');
  if (hasExponent) {
    exponentStart = ++i;
    if (i < n && (text[i] == U'+' || text[i] == U'-')) {
      ++i;
    }
    const std::size_t exponentDigitsStart = i;
    while (i < n && isDigit(text[i])) {
      ++i;
    }
    if (i == exponentDigitsStart) {
      return noNumber;
    }
  }
  const std::size_t exponentEnd = i;
  while (i < n && text[i] == U' ') {
    ++i;
  }
  if (i != n) {
    return noNumber;
  }

  if (!hasExponent && digits <= kMaxExactDigits) {
    const double magnitude = static_cast<double>(digitValue) / kExactPowersOfTen[fractionDigits];
    return {NumberReading::number, negative ? -magnitude : magnitude};
  }
  std::string mantissa = negative ? "-" : "";
  mantissa += asciiOf(text.substr(integerStart, integerEnd - integerStart));
  if (point) {
    mantissa += '.';
    mantissa += asciiOf(text.substr(fractionStart, fractionDigits));
  }
  const std::string exponent =
      hasExponent ? asciiOf(text.substr(exponentStart, exponentEnd - exponentStart)) : "";
  std::string decimal = mantissa;
  if (!exponent.empty()) {
    decimal += 'e';
    decimal += exponent;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (isTooLarge(mantissa, exponent)) {
      return {NumberReading::tooLarge, 0};
    }
    return {NumberReading::number, mantissa.front() == '-' ? -0.0 : 0.0};
  }
  if (error != std::errc() || end != decimal.data() + decimal.size()) {
    return noNumber;
  }
  return {NumberReading::number, value};
}

}  // namespace

double toNumber(const Text& text, const Message& what) {
  const NumberReading reading = readNumber(text);
  if (reading.state == NumberReading::notANumber) {
    notANumber(text, what);
  }
  if (reading.state == NumberReading::tooLarge) {
    fail(FailureKind::overflow, MessageId::numberBeyondRange,
         {nested("what", what), quoted("text", text)});
  }
  return reading.value;
}

std::optional<double> numberIn(std::u32string_view text) {
  const NumberReading reading = readNumber(text);
  if (reading.state != NumberReading::number) {
    return std::nullopt;
  }
  return reading.value;
}

Text toText(double value) {
  if (value == 0) {
    return U"0";
  }
  if (!std::isfinite(value)) {
    return std::isnan(value) ? U"nan" : value < 0 ? U"-inf" : U"inf";
  }
  const SignificantDigits written = significantDigits(value);
  const bool negative = written.negative;
  const int exponent = written.exponent;
  std::string digits = written.digits;
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }

  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent <= 14) {
    if (exponent >= 0) {
      const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, integerDigits);
        out += '.';
        out += digits.substr(integerDigits);
      }
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    }
  } else {
    out += digits.front();
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
      out += '0';
    }
    out += decimalDigits(magnitude);
  }
  return fromUtf8(out);
}

Text toText(std::int32_t value) {
  return fromUtf8(decimalDigits(value));
}

}  // namespace diadim
