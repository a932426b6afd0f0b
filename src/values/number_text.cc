#include "values/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "base/failure.h"
#include "values/significant_digits.h"

namespace diadim {

namespace {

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

// The text read under the grammar, each character once, so that a number of
// any length is read in time linear in its length and with at most
// kKeptDigits of its digits copied; from_chars gives the value of those.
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
  // The decimal that from_chars reads: the sign, the kept digits as an
  // integer, "e" and its power of ten.
  char decimal[1 + kKeptDigits + 1 + 1 + 24];
  decimal[0] = '-';
  char* const digits = decimal + (negative ? 1 : 0);
  std::size_t kept = 0;
  // The value is 0.digits x 10^pointWeight: leading zeros are not kept, and
  // pointWeight counts the integer digits from the first one not 0 on.
  long long pointWeight = 0;
  bool droppedNonZero = false;
  std::size_t digitCount = 0;
  const auto takeDigit = [&](char32_t c, bool integerDigit) {
    ++digitCount;
    if (kept == 0 && c == U'0') {
      if (!integerDigit) {
        --pointWeight;
      }
      return;
    }
    if (integerDigit) {
      ++pointWeight;
    }
    if (kept < kKeptDigits) {
      digits[kept++] = static_cast<char>(c);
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
    }
  }
  if (digitCount == 0) {
    return noNumber;
  }
  long long exponent = 0;
  if (i != end && (*i == U'E' || *i == U'e')) {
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

  const double zero = negative ? -0.0 : 0.0;
  if (kept == 0) {
    return {NumberReading::number, zero};
  }
  if (droppedNonZero) {
    digits[kept++] = '1';
  }
  // digits as an integer, times 10^(weight of the point - number of digits).
  const long long power = pointWeight + exponent - static_cast<long long>(kept);
  char* decimalEnd = digits + kept;
  *decimalEnd++ = 'e';
  decimalEnd = std::to_chars(decimalEnd, decimal + sizeof decimal, power).ptr;
  double value = 0;
  const auto [last, error] = std::from_chars(decimal, decimalEnd, value);
  if (error == std::errc::result_out_of_range) {
    // Above the largest double (the first digit's weight is positive), or below
    // the smallest, which reads as 0.
    if (pointWeight + exponent > 0) {
      return {NumberReading::tooLarge, 0};
    }
    return {NumberReading::number, zero};
  }
  if (error != std::errc() || last != decimalEnd) {
    return noNumber;
  }
  return {NumberReading::number, value};
}

}  // namespace

namespace {

double readOrFail(std::u32string_view text, const LazyMessage& what, const Message* hint) {
  const NumberReading reading = readNumber(text);
  if (reading.state == NumberReading::notANumber) {
    Message detail{MessageId::notANumber,
                   {nested("what", what.message()), quoted("text", Text(text))}};
    if (hint != nullptr) {
      fail(FailureKind::typeMismatch, std::move(detail), *hint);
    }
    fail(FailureKind::typeMismatch, std::move(detail));
  }
  if (reading.state == NumberReading::tooLarge) {
    fail(FailureKind::overflow, MessageId::numberBeyondRange,
         {nested("what", what.message()), quoted("text", Text(text))});
  }
  return reading.value;
}

}  // namespace

double toNumber(std::u32string_view text, const LazyMessage& what) {
  return readOrFail(text, what, nullptr);
}

double toNumber(std::u32string_view text, const LazyMessage& what, const Message& hint) {
  return readOrFail(text, what, &hint);
}

std::optional<double> numberIn(std::u32string_view text) {
  const NumberReading reading = readNumber(text);
  if (reading.state != NumberReading::number) {
    return std::nullopt;
  }
  return reading.value;
}

bool isPlainDecimal(std::u32string_view text) {
  return text.find_first_of(U" Ee") == std::u32string_view::npos &&
         readNumber(text).state != NumberReading::notANumber;
}

bool isUnsignedDecimal(std::u32string_view text) {
  return !text.empty() && text[0] != U'+' && text[0] != U'-' && isPlainDecimal(text);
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
