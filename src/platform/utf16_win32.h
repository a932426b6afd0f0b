#pragma once

// Text to and from the UTF-16 of the Windows API ("wide" strings), shared by
// the Windows implementations of the platform layer.

#include <string>
#include <string_view>

#include "base/text.h"

namespace diadim {

// The text of the system's UTF-16 (wchar_t is a UTF-16 unit on Windows).
inline Text fromUtf16(std::wstring_view wide) {
  return fromUtf16(std::u16string(wide.begin(), wide.end()));
}

// A value that is not a Unicode scalar value becomes U+FFFD.
inline std::wstring toUtf16(const Text& text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (char32_t c : text) {
    if (!isScalarValue(c)) {
      c = U'\uFFFD';
    }
    if (c < 0x10000) {
      wide.push_back(static_cast<wchar_t>(c));
    } else {
      wide.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
      wide.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return wide;
}

}  // namespace diadim
