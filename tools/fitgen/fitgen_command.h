#pragma once

#include <string>
#include <vector>

namespace diadim::fitgen {

struct CommandResult {
  int exitStatus = 0;          // 0 done, 2 a request fitgen refuses, 1 the file not written
  std::string standardOutput;  // the table, unless -o named a file; or the usage
  std::string standardError;
};

// fitgen [--max-size MM] [-o FILE] [--common] [--coarse] [--all] CLASS...
// Runs on the arguments after the program's name. With -o the table replaces
// FILE as a whole (or FILE stays as it was); otherwise it is the standard
// output. A refused request writes nothing.
CommandResult runFitgen(const std::vector<std::string>& arguments);

}  // namespace diadim::fitgen
