// diadim-preview: draws diadim's answer on the host's drawing as an SVG file,
// to see the dimension that the answer's records describe.

#include <iostream>
#include <vector>

#include <string>
#include "preview.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return diadim::preview::runPreview(arguments, std::cerr);
}
