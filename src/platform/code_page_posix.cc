#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/code_page.h"
#include "platform/failure.h"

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
    fail(FailureKind::invalidArgument,
         std::string("the system has no converter for code page ") + kCodePage);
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

}  // namespace

Text decodeCodePage(std::string_view bytes) {
  iconv_t cd = decoder();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  Text text(bytes.size(), U'\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  auto* outStart = reinterpret_cast<char*>(text.data());
  char* out = outStart;
  // Every byte yields at most one character, so the output never runs short.
  std::size_t outLeft = text.size() * sizeof(char32_t);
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
  text.resize(static_cast<std::size_t>(out - outStart) / sizeof(char32_t));
  return text;
}

std::string encodeCodePage(const Text& text) {
  iconv_t cd = encoder();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // A character of code page 932 takes at most two bytes.
  std::string bytes(text.size() * 2, '\0');
  char* in = reinterpret_cast<char*>(const_cast<char32_t*>(text.data()));
  std::size_t inLeft = text.size() * sizeof(char32_t);
  char* out = bytes.data();
  std::size_t outLeft = bytes.size();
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
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

}  // namespace diadim
