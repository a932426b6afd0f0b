/*
 * Converts between UTF-8 and UTF-32 text without reporting errors: a value that fails
 * isScalarValue becomes U+FFFD in both directions, and so does a byte that fits no sequence.
 */
#include "platform/text.h"

namespace diadim {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

}  // namespace

bool isScalarValue(char32_t c) {
  // The gap from 0xD800 to 0xDFFF holds the UTF-16 surrogates, which are no characters by
  // themselves.
  return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}

Text fromUtf8(std::string_view utf8) {
  Text text;
  text.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // Length 0 marks a continuation byte, 0x80 to 0xBF, which cannot start a character.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 0;
    if (length == 0 || i + length > utf8.size()) {
      text.push_back(kReplacement);
      // Only one byte is skipped, so decoding resumes at the next: a cut E3 81 at the end gives
      // two replacements.
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits, 0x0F for length 3: E3 81 82 builds up 0x3, 0xC1,
    // 0x3042.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    bool valid = true;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid || !isScalarValue(c)) {
      text.push_back(kReplacement);
      ++i;
      continue;
    }
    text.push_back(c);
    i += length;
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
    // Each further byte carries six bits, the highest first: U+00FC becomes C3 BC.
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return utf8;
}

}  // namespace diadim
