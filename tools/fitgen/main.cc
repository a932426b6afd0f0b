// fitgen: writes fit tables for diadim from the building blocks of ISO 286.

#include <iostream>
#include <string>
#include <vector>

#include "fitgen_command.h"
#include "platform/standard_output.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const diadim::fitgen::CommandResult result = diadim::fitgen::runFitgen(arguments);
  if (!diadim::writeStandardOutput(result.standardOutput)) {
    std::cerr << "fitgen: the standard output could not be written\n";
    return 1;
  }
  std::cerr << result.standardError;
  return result.exitStatus;
}
