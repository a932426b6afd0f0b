#include "values/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "base/failure.h"
#include "values/significant_digits.h"

namespace diadim {

namespace {

bool isDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

[[noreturn]] void notANumber(const Text& text, const LazyMessage& what) {
  fail(FailureKind::typeMismatch, MessageId::notANumber,
       {nested("what", what.message()), quoted("text", text)});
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

// Significant digits kept of a longer number. A double is the nearest to a
// decimal of at most 767 significant digits, so from the 800th on only whether
// any digit is not 0 can matter; that is kept as one digit 1 in their place.
constexpr std::size_t kKeptDigits = 800;

// An exponent beyond any that a number of a file can reach is held at this.
constexpr long long kExponentBound = 1'000'000'000'000LL;

// Up to 15 decimal digits make an integer that a double holds exactly, as it
// holds the powers of ten up to 1E+15; the quotient of the two is then the
// correctly rounded value of the decimal, as from_chars gives it.
constexpr std::size_t kMaxExactDigits = 15;
constexpr double kExactPowersOfTen[kMaxExactDigits + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The form nearly every number of a table or a record has, read in one tight
// pass: an optional sign and at most kMaxExactDigits digits with an optional
// full stop. Read from the text's front up to the first other character: the
// value is the one readNumber gives (its exact path) when the number is all of
// the text read, and any other form (blanks, exponents, more digits) is left
// to readNumber. Kept apart from readNumber, so that the common case does not
// pay for setting up the general one.
struct PlainDecimal {
  bool read = false;  // a sign and digits of that form were read
  double value = 0;
  std::size_t end = 0;  // the first character behind them
};

// Inline: numberBefore, which reads every row's size bound, calls it.
inline PlainDecimal plainDecimalAtFront(std::u32string_view text) {
  const char32_t* const start = text.data();
  const char32_t* i = start;
  const char32_t* const end = i + text.size();
  bool negative = false;
  if (i != end && (*i == U'-' || *i == U'+')) {
    negative = *i == U'-';
    ++i;
  }
  std::uint64_t digitValue = 0;
  const auto readDigits = [&] {
    const char32_t* const first = i;
    for (; i != end && static_cast<std::uint32_t>(*i - U'0') < 10; ++i) {
      digitValue = digitValue * 10 + (*i - U'0');
    }
    return static_cast<std::size_t>(i - first);
  };
  const std::size_t integerDigits = readDigits();
  std::size_t fractionDigits = 0;
  if (i != end && *i == U'.') {
    ++i;
    fractionDigits = readDigits();
  }
  const std::size_t digitCount = integerDigits + fractionDigits;
  if (digitCount == 0 || digitCount > kMaxExactDigits) {
    return {};
  }
  const double magnitude = static_cast<double>(digitValue) / kExactPowersOfTen[fractionDigits];
  return {true, negative ? -magnitude : magnitude, static_cast<std::size_t>(i - start)};
}

std::optional<double> plainDecimal(std::u32string_view text) {
  const PlainDecimal plain = plainDecimalAtFront(text);
  if (!plain.read || plain.end != text.size()) {
    return std::nullopt;
  }
  return plain.value;
}

// The number's digits read in place, each character once, so that a number of
// any length is read in time linear in its length and with at most
// kKeptDigits of them copied.
NumberReading readNumber(std::u32string_view text) {
  const NumberReading noNumber{NumberReading::notANumber, 0};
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
  // The value is 0.digits x 10^pointWeight: leading zeros are not kept, and
  // pointWeight counts the integer digits from the first one not 0 on.
  std::string digits;
  long long pointWeight = 0;
  bool droppedNonZero = false;
  std::size_t digitCount = 0;
  std::size_t fractionDigits = 0;
  // The value of all digits, used only while there are at most kMaxExactDigits.
  std::uint64_t digitValue = 0;
  const auto takeDigit = [&](char32_t c, bool integerDigit) {
    ++digitCount;
    if (digitCount <= kMaxExactDigits) {
      digitValue = digitValue * 10 + (c - U'0');
    }
    if (digits.empty() && c == U'0') {
      if (!integerDigit) {
        --pointWeight;
      }
      return;
    }
    if (integerDigit) {
      ++pointWeight;
    }
    if (digits.size() < kKeptDigits) {
      digits.push_back(static_cast<char>(c));
    } else if (c != U'0') {
      droppedNonZero = true;
    }
  };
  while (i != end && isDigit(*i)) {
    takeDigit(*i++, true);
  }
  if (i != end && *i == U'.') {
    ++i;
    while (i != end && isDigit(*i)) {
      takeDigit(*i++, false);
      ++fractionDigits;
    }
  }
  if (digitCount == 0) {
    return noNumber;
  }
  bool hasExponent = false;
  long long exponent = 0;
  if (i != end && (*i == U'E' || *i == U'e')) {
    hasExponent = true;
    ++i;
    bool negativeExponent = false;
    if (i != end && (*i == U'+' || *i == U'-')) {
      negativeExponent = *i == U'-';
      ++i;
    }
    const char32_t* const exponentStart = i;
    while (i != end && isDigit(*i)) {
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

  if (!hasExponent && digitCount <= kMaxExactDigits) {
    const double magnitude = static_cast<double>(digitValue) / kExactPowersOfTen[fractionDigits];
    return {NumberReading::number, negative ? -magnitude : magnitude};
  }
  const double zero = negative ? -0.0 : 0.0;
  if (digits.empty()) {
    return {NumberReading::number, zero};
  }
  if (droppedNonZero) {
    digits.push_back('1');
  }
  // digits as an integer, times 10^(weight of the point - number of digits).
  const long long power = pointWeight + exponent - static_cast<long long>(digits.size());
  std::string decimal = negative ? "-" : "";
  decimal += digits;
  decimal += 'e';
  decimal += decimalDigits(power);
  double value = 0;
  const auto [last, error] =
      std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Above the largest double (the first digit's weight is positive), or below
    // the smallest, which reads as 0.
    if (pointWeight + exponent > 0) {
      return {NumberReading::tooLarge, 0};
    }
    return {NumberReading::number, zero};
  }
  if (error != std::errc() || last != decimal.data() + decimal.size()) {
    return noNumber;
  }
  return {NumberReading::number, value};
}

}  // namespace

double toNumber(const Text& text, const LazyMessage& what) {
  if (const std::optional<double> plain = plainDecimal(text)) {
    return *plain;
  }
  const NumberReading reading = readNumber(text);
  if (reading.state == NumberReading::notANumber) {
    notANumber(text, what);
  }
  if (reading.state == NumberReading::tooLarge) {
    fail(FailureKind::overflow, MessageId::numberBeyondRange,
         {nested("what", what.message()), quoted("text", text)});
  }
  return reading.value;
}

std::optional<double> numberIn(std::u32string_view text) {
  if (const std::optional<double> plain = plainDecimal(text)) {
    return plain;
  }
  const NumberReading reading = readNumber(text);
  if (reading.state != NumberReading::number) {
    return std::nullopt;
  }
  return reading.value;
}

std::optional<double> numberBefore(std::u32string_view text, char32_t separator) {
  const PlainDecimal plain = plainDecimalAtFront(text);
  if (plain.read && (plain.end == text.size() || text[plain.end] == separator)) {
    return plain.value;
  }
  return numberIn(text.substr(0, text.find(separator)));
}

bool isPlainDecimal(std::u32string_view text) {
  return text.find_first_of(U" Ee") == std::u32string_view::npos &&
         readNumber(text).state != NumberReading::notANumber;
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
