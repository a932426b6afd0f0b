#pragma once

// Text to and from the UTF-16 of the Windows API ("wide" strings), shared by
// the Windows implementations of the platform layer.

#include <string>
#include <string_view>

#include "base/text.h"

namespace diadim {

// A lone surrogate, which no well-formed UTF-16 holds, becomes U+FFFD.
inline Text fromUtf16(std::wstring_view wide) {
  Text text;
  text.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char32_t unit = static_cast<char16_t>(wide[i]);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size()) {
      const char32_t next = static_cast<char16_t>(wide[i + 1]);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        text.push_back(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    text.push_back(unit >= 0xD800 && unit <= 0xDFFF ? U'\uFFFD' : unit);
  }
  return text;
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
