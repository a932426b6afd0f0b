#pragma once

#include <string_view>

#include "base/text.h"

namespace diadim::preview {

// The SVG colour ("#rrggbb") of a line colour code, as a CAD program shows
// them on a white sheet: 1 black, 2 red, 3 green, 4 blue, 5 yellow, 6 magenta,
// 7 cyan, 8 grey, 9 orange; yellow and cyan are darkened so that they read on
// white. Any other code is drawn black, like colour 1.
std::string_view colourOf(const Text& code);

}  // namespace diadim::preview
