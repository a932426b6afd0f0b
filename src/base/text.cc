#include "base/text.h"

#include <charconv>

namespace diadim {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// The UTF-8 sequence at utf8[i], a byte beyond ASCII: its length and, when it
// is well-formed, its character. Only the shortest form of each character is
// well-formed (C0 AF is no "/"), and no surrogate or value beyond U+10FFFF is.
// An ill-formed sequence is as long as its lead byte and the bytes behind it
// that could still have continued a character (the maximal subpart), or the
// one byte that can begin none: a character cut off by the end is one.
struct Sequence {
  std::size_t length;
  std::optional<char32_t> character;
};

Sequence sequenceAt(std::string_view utf8, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0xC2 || lead > 0xF4) {
    return {1, std::nullopt};
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The range of the byte after the lead.
  const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k == utf8.size()) {
      return {k, std::nullopt};
    }
    const unsigned char next = byte(k);
    if (k == 1 ? next < low || next > high : (next & 0xC0) != 0x80) {
      return {k, std::nullopt};
    }
    value = (value << 6) | (next & 0x3F);
  }
  return {length, value};
}

// The text of the bytes; at a sequence that is no character, U+FFFD, or
// nothing at all when `strictly`. Every byte gives at most one character.
std::optional<Text> decodeUtf8(std::string_view utf8, bool strictly) {
  Text text(utf8.size(), U'\0');
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    // A one-byte character, by far the most common in a fit table, is taken
    // without reading a sequence: this halves the time of a large table.
    if (const auto byte = static_cast<unsigned char>(utf8[i]); byte < 0x80) {
      text[length++] = byte;
      ++i;
      continue;
    }
    const Sequence sequence = sequenceAt(utf8, i);
    if (!sequence.character && strictly) {
      return std::nullopt;
    }
    text[length++] = sequence.character.value_or(kReplacement);
    i += sequence.length;
  }
  text.resize(length);
  return text;
}

}  // namespace

bool isScalarValue(char32_t c) {
  return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}

Text fromUtf8(std::string_view utf8) {
  return *decodeUtf8(utf8, false);
}

std::optional<Text> strictlyFromUtf8(std::string_view utf8) {
  return decodeUtf8(utf8, true);
}

Text fromUtf16(std::u16string_view units) {
  Text text;
  text.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size()) {
      const char32_t next = units[i + 1];
      if (next >= 0xDC00 && next <= 0xDFFF) {
        text.push_back(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    text.push_back(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
  }
  return text;
}

std::string toUtf8(const Text& text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (char32_t c : text) {
    if (!isScalarValue(c)) {
      c = kReplacement;
    }
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
      continue;
    }
    // The lead byte holds the high bits, each continuation byte six more.
    const int continuations = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr char32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    utf8.push_back(static_cast<char>(kLead[continuations] | (c >> (6 * continuations))));
    for (int k = continuations - 1; k >= 0; --k) {
      utf8.push_back(static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F)));
    }
  }
  return utf8;
}

std::string decimalDigits(long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace diadim
