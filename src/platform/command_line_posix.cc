#include <string>

#include "platform/code_page.h"
#include "platform/command_line.h"

namespace diadim {

Text argumentText(int argc, char** argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      joined.push_back(' ');
    }
    joined += argv[i];
  }
  return decodeCodePage(joined);
}

}  // namespace diadim
