#include <iconv.h>

#include <algorithm>
#include <bit>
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

// Converts a run of units of the input to output, which has room bytes: an
// invalid or cut-off sequence gives the replacement for its first unit, and
// the conversion goes on with the next unit. Gives the bytes written.
std::size_t convertRun(iconv_t cd, std::string_view input, std::size_t unit, char* output,
                       std::size_t room, std::string_view replacement) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = output;
  while (inLeft > 0 && iconv(cd, &in, &inLeft, &out, &room) == static_cast<std::size_t>(-1)) {
    std::memcpy(out, replacement.data(), replacement.size());
    out += replacement.size();
    room -= replacement.size();
    in += unit;
    inLeft -= unit;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return static_cast<std::size_t>(out - output);
}

// Decodes a run of bytes to `target`, which has room for one character per
// byte (every byte yields at most one); gives the number of characters.
std::size_t decodeRun(std::string_view bytes, char32_t* target) {
  static const iconv_t decoder = converter(kUnicode, kCodePage);
  constexpr char32_t kReplacement = U'\uFFFD';
  return convertRun(decoder, bytes, 1, reinterpret_cast<char*>(target),
                    bytes.size() * sizeof(char32_t),
                    {reinterpret_cast<const char*>(&kReplacement), sizeof kReplacement}) /
         sizeof(char32_t);
}

void encodeRun(std::u32string_view characters, std::string& bytes) {
  static const iconv_t encoder = converter(kCodePage, kUnicode);
  const std::size_t start = bytes.size();
  // A character of code page 932 takes at most two bytes.
  const std::size_t room = characters.size() * 2;
  bytes.resize(start + room);
  const std::string_view units(reinterpret_cast<const char*>(characters.data()),
                               characters.size() * sizeof(char32_t));
  bytes.resize(start +
               convertRun(encoder, units, sizeof(char32_t), bytes.data() + start, room, "?"));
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
  auto c = text.begin();
  while (c != text.end()) {
    if (isAscii(*c)) {
      bytes.push_back(static_cast<char>(*c));
      ++c;
      continue;
    }
    const auto runEnd = std::find_if(c, text.end(), isAscii);
    encodeRun(std::u32string_view(c, runEnd), bytes);
    c = runEnd;
  }
  return bytes;
}

}  // namespace diadim
