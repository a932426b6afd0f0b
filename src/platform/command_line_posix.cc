/*
 * Rebuilds one argument text from argv, leaving out the program's name.
 */
#include <string>

#include "platform/command_line.h"

namespace diadim {

SystemString argumentText(int argc, char** argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) {
    // Decided by index, not by whether joined is empty, so an empty first argument keeps its
    // blank.
    if (i > 1) {
      joined.push_back(' ');
    }
    joined += argv[i];
  }
  return joined;
}

}  // namespace diadim
