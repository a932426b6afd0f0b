#include "values/saved_text.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/code_page.h"

namespace diadim {

namespace {

// The text of UTF-16 bytes, two to a unit in the given order; a last odd byte
// is U+FFFD.
Text fromUtf16Bytes(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(
        static_cast<char16_t>(bigEndian ? (first << 8) | second : first | (second << 8)));
  }
  Text text = fromUtf16(units);
  if (bytes.size() % 2 != 0) {
    text.push_back(U'\uFFFD');
  }
  return text;
}

}  // namespace

Text decodeSavedText(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
  constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
  if (bytes.starts_with(kUtf8Mark)) {
    return fromUtf8(bytes.substr(kUtf8Mark.size()));
  }
  if (bytes.starts_with(kUtf16LittleEndianMark)) {
    return fromUtf16Bytes(bytes.substr(kUtf16LittleEndianMark.size()), false);
  }
  if (bytes.starts_with(kUtf16BigEndianMark)) {
    return fromUtf16Bytes(bytes.substr(kUtf16BigEndianMark.size()), true);
  }
  // ASCII reads the same in UTF-8 and in code page 932.
  if (std::optional<Text> text = strictlyFromUtf8(bytes)) {
    return std::move(*text);
  }
  return decodeCodePage(bytes);
}

}  // namespace diadim
