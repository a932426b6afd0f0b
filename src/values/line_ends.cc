/*
 * Measures the line end at a position from one character and, after a CR, the next one too.
 */
#include "values/line_ends.h"

namespace diadim {

std::size_t lineEndLength(const Text& text, std::size_t position) {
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

}  // namespace diadim
