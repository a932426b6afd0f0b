#pragma once

#include <cstddef>
#include <string_view>

namespace diadim {

// Whether a line end begins with this character (CR or LF), for a scan that
// tests every character.
constexpr bool beginsLineEnd(char32_t c) {
  return c == U'\r' || c == U'\n';
}

// A line of a text file ends with CR LF, and also with a lone LF or a lone CR,
// as files edited on other systems have them. The length of the line end that
// begins at `position`: 2 for CR LF, 1 for a lone CR or LF, 0 where none
// begins (at the end of the text too).
inline std::size_t lineEndLength(std::u32string_view text, std::size_t position) {
  if (position >= text.size() || !beginsLineEnd(text[position])) {
    return 0;
  }
  const bool crLf =
      text[position] == U'\r' && position + 1 < text.size() && text[position + 1] == U'\n';
  return crLf ? 2 : 1;
}

// The line, counted from 1 as an editor counts it, on which the character at
// `position` of the text stands.
inline std::size_t lineNumberAt(std::u32string_view text, std::size_t position) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < position && i < text.size();) {
    const std::size_t length = lineEndLength(text, i);
    line += length > 0 ? 1 : 0;
    i += length > 0 ? length : 1;
  }
  return line;
}

}  // namespace diadim
