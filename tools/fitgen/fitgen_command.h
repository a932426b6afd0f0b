#pragma once

#include <string>
#include <vector>

#include "base/message.h"

namespace diadim::fitgen {

struct CommandResult {
  int exitStatus = 0;          // 0 done, 2 a request fitgen refuses, 1 the file not written
  std::string standardOutput;  // the table's bytes, unless -o named a file
  std::string shownOutput;     // for the user on the standard output (UTF-8): the usage, a check
  std::string standardError;   // for the user on the error stream (UTF-8)
};

// fitgen [--max-size MM] [-o FILE] [--common] [--coarse] [--all] CLASS...
// Runs on the arguments after the program's name. With -o the table replaces
// FILE as a whole (or FILE stays as it was); otherwise it is the standard
// output. A refused request writes nothing. What the user reads is in the
// language.
CommandResult runFitgen(const std::vector<std::string>& arguments,
                        Language language = Language::english);

}  // namespace diadim::fitgen
