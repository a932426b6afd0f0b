// diadim-preview: draws diadim's answer on the host's drawing as an SVG file,
// to see the dimension that the answer's records describe.

#include <string>
#include <vector>

#include "platform/process.h"
#include "preview.h"

int main(int argc, char** argv) {
  using namespace diadim;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const preview::PreviewResult result = preview::runPreview(arguments, userLanguage());
  showText(StandardStream::output, result.standardOutput);
  showText(StandardStream::error, result.standardError);
  return result.exitStatus;
}
