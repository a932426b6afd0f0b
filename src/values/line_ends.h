#pragma once

#include <cstddef>
#include <string_view>

namespace diadim {

// A line of a text file ends with CR LF, and also with a lone LF or a lone CR,
// as files edited on other systems have them. The length of the line end that
// begins at `position`: 2 for CR LF, 1 for a lone CR or LF, 0 where none
// begins (at the end of the text too).
inline std::size_t lineEndLength(std::u32string_view text, std::size_t position) {
  if (position >= text.size()) {
    return 0;
  }
  if (text[position] == U'\n') {
    return 1;
  }
  if (text[position] != U'\r') {
    return 0;
  }
  return position + 1 < text.size() && text[position + 1] == U'\n' ? 2 : 1;
}

// Whether a line end begins with this character (CR or LF), for a scan that
// tests every character.
constexpr bool beginsLineEnd(char32_t c) {
  return c == U'\r' || c == U'\n';
}

}  // namespace diadim
