#include "values/number_text.h"

#include <charconv>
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

NumberReading readNumber(const Text& text) {
  const NumberReading noNumber{NumberReading::notANumber, 0};
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == U' ') {
    ++i;
  }
  std::string mantissa;
  if (i < n && (text[i] == U'+' || text[i] == U'-')) {
    if (text[i] == U'-') {
      mantissa.push_back('-');
    }
    ++i;
  }
  std::size_t digits = 0;
  while (i < n && isDigit(text[i])) {
    mantissa.push_back(static_cast<char>(text[i++]));
    ++digits;
  }
  if (i < n && text[i] == U'.') {
    mantissa.push_back('.');
    ++i;
    while (i < n && isDigit(text[i])) {
      mantissa.push_back(static_cast<char>(text[i++]));
      ++digits;
    }
  }
  if (digits == 0) {
    return noNumber;
  }
  std::string exponent;
  if (i < n && (text[i] == U'E' || text[i] == U'e')) {
    ++i;
    if (i < n && (text[i] == U'+' || text[i] == U'-')) {
      exponent.push_back(static_cast<char>(text[i++]));
    }
    std::size_t exponentDigits = 0;
    while (i < n && isDigit(text[i])) {
      exponent.push_back(static_cast<char>(text[i++]));
      ++exponentDigits;
    }
    if (exponentDigits == 0) {
      return noNumber;
    }
  }
  while (i < n && text[i] == U' ') {
    ++i;
  }
  if (i != n) {
    return noNumber;
  }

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

std::optional<double> numberIn(const Text& text) {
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
