#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "base/failure.h"
#include "platform/code_page.h"

namespace diadim {

namespace {

constexpr const char* kCodePage = "CP932";
// UCS-4 rather than UTF-32: glibc converts it without a module of its own, so
// a run loads one converter module fewer and passes each character through one
// step fewer. The texts hold only Unicode scalar values, so the two agree.
constexpr const char* kUnicode = std::endian::native == std::endian::little ? "UCS-4LE" : "UCS-4BE";

// One converter per direction for the life of the process.
iconv_t converter(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    fail(FailureKind::setUpFault, MessageId::noCodePageConverter,
         {plain("codePage", fromUtf8(kCodePage))});
  }
  return cd;
}

iconv_t decoder() {
  static iconv_t cd = converter(kUnicode, kCodePage);
  return cd;
}

iconv_t encoder() {
  static iconv_t cd = converter(kCodePage, kUnicode);
  return cd;
}

// Code page 932 writes the characters 0 to 127 as the single bytes 0 to 127
// (its 0x5C is the backslash and its 0x7E the tilde), so ASCII passes through
// unchanged and only the runs of other bytes go through the converter. A test
// checks that the converter agrees on all 128. The runs also decide where
// decoding takes up again after bytes that are no character: a run ends at
// the first ASCII byte that is no trail byte, so 84 F1 64 decodes to two
// replacement characters and "d", where the converter over the whole buffer
// would take F1 64 for one character.
bool isAscii(char32_t c) {
  return c < 0x80;
}

// A lead byte of a double-byte character; its trail byte may lie in the ASCII
// range, so it belongs to the same run.
bool isLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0;
}

// Decodes a run of bytes to `target`, which has room for one character per
// byte (every byte yields at most one); gives the number of characters.
std::size_t decodeRun(std::string_view bytes, char32_t* target) {
  iconv_t cd = decoder();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  auto* outStart = reinterpret_cast<char*>(target);
  char* out = outStart;
  std::size_t outLeft = bytes.size() * sizeof(char32_t);
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
      break;
    }
    // An invalid or cut-off sequence: one replacement character for its first
    // byte, then go on with the next byte.
    const char32_t replacement = U'\uFFFD';
    std::memcpy(out, &replacement, sizeof replacement);
    out += sizeof replacement;
    outLeft -= sizeof replacement;
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return static_cast<std::size_t>(out - outStart) / sizeof(char32_t);
}

void encodeRun(std::u32string_view characters, std::string& bytes) {
  iconv_t cd = encoder();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const std::size_t start = bytes.size();
  // A character of code page 932 takes at most two bytes.
  bytes.resize(start + characters.size() * 2);
  char* in = reinterpret_cast<char*>(const_cast<char32_t*>(characters.data()));
  std::size_t inLeft = characters.size() * sizeof(char32_t);
  char* outStart = bytes.data() + start;
  char* out = outStart;
  std::size_t outLeft = characters.size() * 2;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
      break;
    }
    *out++ = '?';
    --outLeft;
    in += sizeof(char32_t);
    inLeft -= sizeof(char32_t);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  bytes.resize(start + static_cast<std::size_t>(out - outStart));
}

}  // namespace

Text decodeCodePage(std::string_view bytes) {
  // Every byte yields at most one character.
  Text text(bytes.size(), U'\0');
  std::size_t length = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (isAscii(byte)) {
      text[length++] = byte;
      ++i;
      continue;
    }
    const std::size_t runStart = i;
    while (i < bytes.size() && !isAscii(static_cast<unsigned char>(bytes[i]))) {
      i += isLeadByte(static_cast<unsigned char>(bytes[i])) ? 2U : 1U;
    }
    i = std::min(i, bytes.size());
    length += decodeRun(bytes.substr(runStart, i - runStart), text.data() + length);
  }
  text.resize(length);
  return text;
}

std::string encodeCodePage(const Text& text) {
  std::string bytes;
  bytes.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (isAscii(text[i])) {
      bytes.push_back(static_cast<char>(text[i]));
      ++i;
      continue;
    }
    const std::size_t runStart = i;
    while (i < text.size() && !isAscii(text[i])) {
      ++i;
    }
    encodeRun(std::u32string_view(text).substr(runStart, i - runStart), bytes);
  }
  return bytes;
}

}  // namespace diadim
