#include "base/text.h"

#include <cstdint>
#include <cstring>

namespace diadim {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// The length of the well-formed UTF-8 sequence at utf8[i], with its character
// in c; 0 when the bytes there are not one. Only the shortest form of each
// character is well-formed (C0 AF is no "/"), and no surrogate or value beyond
// U+10FFFF is.
std::size_t sequenceAt(std::string_view utf8, std::size_t i, char32_t& c) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the byte after the lead
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (i + length > utf8.size() || byte(1) < low || byte(1) > high) {
    return 0;
  }
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) {
      return 0;
    }
    value = (value << 6) | (byte(k) & 0x3F);
  }
  c = value;
  return length;
}

}  // namespace

bool isScalarValue(char32_t c) {
  return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}

Text fromUtf8(std::string_view utf8) {
  Text text;
  text.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    const std::size_t length = sequenceAt(utf8, i, c);
    if (length == 0) {
      text.push_back(kReplacement);
      ++i;
    } else {
      text.push_back(c);
      i += length;
    }
  }
  return text;
}

bool isUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t c = 0;
    const std::size_t length = sequenceAt(bytes, i, c);
    if (length == 0) {
      return false;
    }
    i += length;
  }
  return true;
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

std::size_t asciiRunEnd(std::string_view bytes, std::size_t position) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080U;
  while (position + sizeof(std::uint64_t) <= bytes.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + position, sizeof word);
    if ((word & kHighBits) != 0) {
      break;
    }
    position += sizeof word;
  }
  while (position < bytes.size() && static_cast<unsigned char>(bytes[position]) < 0x80) {
    ++position;
  }
  return position;
}

}  // namespace diadim
