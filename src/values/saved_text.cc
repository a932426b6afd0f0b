#include "values/saved_text.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/code_page.h"
#include "platform/unicode_decoding.h"

namespace diadim {

namespace {

bool startsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// Eight bytes at a time: a table is read whole, and nearly all of it is ASCII.
bool isAscii(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080U;
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    high |= word;
  }
  for (; i < bytes.size(); ++i) {
    high |= static_cast<unsigned char>(bytes[i]);
  }
  return (high & kHighBits) == 0;
}

}  // namespace

Text decodeSavedText(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
  constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
  if (startsWith(bytes, kUtf8Mark)) {
    return decodeUtf8(bytes.substr(kUtf8Mark.size()));
  }
  if (startsWith(bytes, kUtf16LittleEndianMark)) {
    return decodeUtf16(bytes.substr(kUtf16LittleEndianMark.size()), ByteOrder::littleEndian);
  }
  if (startsWith(bytes, kUtf16BigEndianMark)) {
    return decodeUtf16(bytes.substr(kUtf16BigEndianMark.size()), ByteOrder::bigEndian);
  }
  if (isAscii(bytes)) {
    // Every encoding read here gives ASCII as it stands: each byte is its
    // character, with no converter to pass.
    return Text(bytes.begin(), bytes.end());
  }
  if (std::optional<Text> text = decodeUtf8Strictly(bytes)) {
    return std::move(*text);
  }
  return decodeCodePage(bytes);
}

}  // namespace diadim
