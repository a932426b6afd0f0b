#include "palette.h"

namespace diadim::preview {

std::string_view colourOf(const Text& code) {
  static constexpr std::string_view colours[] = {
      "#000000",  // 1 black
      "#e00000",  // 2 red
      "#00a000",  // 3 green
      "#0000e0",  // 4 blue
      "#b89800",  // 5 yellow
      "#c000c0",  // 6 magenta
      "#0098b0",  // 7 cyan
      "#808080",  // 8 grey
      "#e07000",  // 9 orange
  };
  if (code.size() == 1 && code[0] >= U'1' && code[0] <= U'9') {
    return colours[code[0] - U'1'];
  }
  return colours[0];
}

}  // namespace diadim::preview
