#pragma once

#include <cstddef>

#include "platform/text.h"

namespace diadim {

// A line of a text file ends with CR LF, and also with a lone LF or a lone CR,
// as files edited on other systems have them. The length of the line end that
// begins at `position`: 2 for CR LF, 1 for a lone CR or LF, 0 where none
// begins (at the end of the text too).
std::size_t lineEndLength(const Text& text, std::size_t position);

// Whether a line end begins with this character (CR or LF), for a scan that
// tests every character.
constexpr bool beginsLineEnd(char32_t c) {
  return c == U'\r' || c == U'\n';
}

}  // namespace diadim
