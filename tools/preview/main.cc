// diadim-preview: draws diadim's answer on the host's drawing as an SVG file,
// to see the dimension that the answer's records describe.

#include <iostream>
#include <vector>

#include "platform/code_page.h"
#include "preview.h"

int main(int argc, char** argv) {
  std::vector<diadim::Text> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.push_back(diadim::decodeCodePage(argv[i]));
  }
  return diadim::preview::runPreview(arguments, std::cerr);
}
