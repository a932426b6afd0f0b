#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "base/failure.h"
#include "platform/unicode_decoding.h"

namespace diadim {

namespace {

// As for the code page: UCS-4 needs no converter module of its own in glibc.
constexpr const char* kUnicode = std::endian::native == std::endian::little ? "UCS-4LE" : "UCS-4BE";

iconv_t converterFrom(const char* encoding) {
  iconv_t cd = iconv_open(kUnicode, encoding);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    fail(FailureKind::setUpFault, MessageId::noUnicodeConverter,
         {plain("encoding", fromUtf8(encoding))});
  }
  return cd;
}

iconv_t utf8Decoder() {
  static iconv_t cd = converterFrom("UTF-8");
  return cd;
}

iconv_t utf16Decoder(ByteOrder order) {
  static iconv_t little = converterFrom("UTF-16LE");
  static iconv_t big = converterFrom("UTF-16BE");
  return order == ByteOrder::littleEndian ? little : big;
}

// Decodes the bytes; at a sequence that is no character, either stops
// (`skip` 0, the result is then nothing) or puts U+FFFD for the next `skip`
// bytes and goes on; a sequence cut off by the end gives one U+FFFD.
std::optional<Text> decode(iconv_t cd, std::string_view bytes, std::size_t skip) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  Text text;
  // Every byte yields at most one character, so the output never runs short.
  text.resize(bytes.size());
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  auto* outStart = reinterpret_cast<char*>(text.data());
  char* out = outStart;
  std::size_t outLeft = bytes.size() * sizeof(char32_t);
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
      break;
    }
    if (skip == 0) {
      return std::nullopt;
    }
    const bool cutOff = errno == EINVAL;
    const char32_t replacement = U'\uFFFD';
    std::memcpy(out, &replacement, sizeof replacement);
    out += sizeof replacement;
    outLeft -= sizeof replacement;
    // A character cut off at the end is one replacement, as on Windows.
    const std::size_t skipped = cutOff || skip > inLeft ? inLeft : skip;
    in += skipped;
    inLeft -= skipped;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  text.resize(static_cast<std::size_t>(out - outStart) / sizeof(char32_t));
  return text;
}

}  // namespace

// The bytes of the first run above ASCII that are tried before the whole text
// is widened.
constexpr std::size_t kProbeBytes = 64;

// A character of more than one byte is made of bytes above ASCII only, so the
// bytes are valid UTF-8 exactly when each run of such bytes between the ASCII
// is: the ASCII is widened as it stands, and only those runs go through the
// converter (a table has few of them, the plus-minus signs of its js rows).
// Every byte is widened at once; each run's characters are then written over
// its own bytes' places, and the ASCII behind them moved up, as a run's
// characters are never more than its bytes.
std::optional<Text> decodeUtf8Strictly(std::string_view bytes) {
  const auto* unsignedBytes = reinterpret_cast<const unsigned char*>(bytes.data());
  iconv_t cd = utf8Decoder();
  // The run of bytes above ASCII from `start` decoded to `target`, which has
  // room for one character per byte; gives the end of the run and the number
  // of characters, or nothing where the run is no UTF-8.
  struct Run {
    std::size_t end;
    std::size_t characters;
  };
  const auto decodeRun = [&](std::size_t start, char32_t* target) -> std::optional<Run> {
    std::size_t end = start;
    while (end < bytes.size() && unsignedBytes[end] >= 0x80) {
      ++end;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data() + start);
    std::size_t inLeft = end - start;
    auto* outStart = reinterpret_cast<char*>(target);
    char* out = outStart;
    std::size_t outLeft = inLeft * sizeof(char32_t);
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
      return std::nullopt;
    }
    return Run{end, static_cast<std::size_t>(out - outStart) / sizeof(char32_t)};
  };
  std::size_t read = asciiRunEnd(bytes, 0);
  // A file of another encoding fails at its first such run, mostly: that run
  // is tried before the whole text is widened.
  if (read < bytes.size()) {
    const std::size_t probeEnd = std::min(bytes.size(), read + kProbeBytes);
    char32_t probe[kProbeBytes];
    std::size_t end = read;
    while (end < probeEnd && unsignedBytes[end] >= 0x80) {
      ++end;
    }
    if (end < bytes.size() && unsignedBytes[end] >= 0x80) {
      end = read;  // a run longer than the probe: tried with the rest
    }
    if (end > read && !decodeRun(read, probe)) {
      return std::nullopt;
    }
  }
  Text text(unsignedBytes, unsignedBytes + bytes.size());
  char32_t* characters = text.data();
  std::size_t written = read;
  while (read < bytes.size()) {
    const std::optional<Run> run = decodeRun(read, characters + written);
    if (!run) {
      return std::nullopt;
    }
    read = run->end;
    written += run->characters;
    const std::size_t asciiEnd = asciiRunEnd(bytes, read);
    for (; read < asciiEnd; ++read, ++written) {
      characters[written] = unsignedBytes[read];
    }
  }
  text.resize(written);
  return text;
}

Text decodeUtf8(std::string_view bytes) {
  return *decode(utf8Decoder(), bytes, 1);
}

Text decodeUtf16(std::string_view bytes, ByteOrder order) {
  return *decode(utf16Decoder(order), bytes, 2);
}

}  // namespace diadim
