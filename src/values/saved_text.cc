#include "values/saved_text.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/code_page.h"
#include "platform/unicode_decoding.h"

namespace diadim {

namespace {

bool startsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

bool isAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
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
  if (!isAscii(bytes)) {
    if (std::optional<Text> text = decodeUtf8Strictly(bytes)) {
      return std::move(*text);
    }
  }
  return decodeCodePage(bytes);
}

}  // namespace diadim
