#include <windows.h>

#include <climits>

#include "base/failure.h"
#include "platform/unicode_decoding.h"
#include "platform/utf16_win32.h"

namespace diadim {

namespace {

int sizeForApi(std::size_t size) {
  if (size > INT_MAX) {
    fail(FailureKind::overflow, MessageId::textTooLongForUtf8,
         {integer("size", static_cast<long long>(size))});
  }
  return static_cast<int>(size);
}

// The UTF-16 of UTF-8 bytes; with `strictly`, nothing when they are not all
// valid, otherwise U+FFFD for what is no character.
std::optional<std::wstring> toWide(std::string_view bytes, bool strictly) {
  if (bytes.empty()) {
    return std::wstring();
  }
  const DWORD flags = strictly ? MB_ERR_INVALID_CHARS : 0;
  const int size = sizeForApi(bytes.size());
  const int length = MultiByteToWideChar(CP_UTF8, flags, bytes.data(), size, nullptr, 0);
  if (length <= 0) {
    return std::nullopt;
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_UTF8, flags, bytes.data(), size, wide.data(), length) != length) {
    return std::nullopt;
  }
  return wide;
}

}  // namespace

std::optional<Text> decodeUtf8Strictly(std::string_view bytes) {
  const std::optional<std::wstring> wide = toWide(bytes, true);
  if (!wide) {
    return std::nullopt;
  }
  return fromUtf16(*wide);
}

Text decodeUtf8(std::string_view bytes) {
  const std::optional<std::wstring> wide = toWide(bytes, false);
  return wide ? fromUtf16(*wide) : Text(bytes.size(), U'\uFFFD');
}

Text decodeUtf16(std::string_view bytes, ByteOrder order) {
  // The system's own text is UTF-16: the bytes are its units as they are, the
  // two bytes of each swapped for big endian.
  std::wstring wide;
  wide.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    const unsigned unit =
        order == ByteOrder::littleEndian ? first | (second << 8) : (first << 8) | second;
    wide.push_back(static_cast<wchar_t>(unit));
  }
  Text text = fromUtf16(wide);
  if (bytes.size() % 2 != 0) {
    text.push_back(U'\uFFFD');
  }
  return text;
}

}  // namespace diadim
