#include "values/saved_text.h"

#include <cstddef>
#include <optional>

#include "base/text.h"
#include "platform/code_page.h"
#include "platform/unicode_decoding.h"

namespace diadim {

namespace {

bool startsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// Whether a byte beyond ASCII can begin a UTF-8 sequence: 0xC2 to 0xF4.
bool canBeginUtf8(unsigned char byte) {
  return byte >= 0xC2 && byte <= 0xF4;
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
  // ASCII is the same in UTF-8 and code page 932, so only what follows it is
  // tried as UTF-8. A byte that can begin no UTF-8 sequence there, such as
  // the lead bytes 0x81 to 0x9F of most Japanese characters, says code page
  // 932 without trying.
  const std::size_t ascii = asciiRunEnd(bytes, 0);
  if (ascii == bytes.size()) {
    // Every encoding read here gives ASCII as it stands: each byte is its
    // character, with no converter to pass.
    return Text(bytes.begin(), bytes.end());
  }
  if (canBeginUtf8(static_cast<unsigned char>(bytes[ascii]))) {
    if (const std::optional<Text> rest = decodeUtf8Strictly(bytes.substr(ascii))) {
      Text text(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(ascii));
      text += *rest;
      return text;
    }
  }
  return decodeCodePage(bytes);
}

}  // namespace diadim
