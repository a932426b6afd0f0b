#pragma once

#include <string>

namespace diadim::e2e {

struct LaunchResult {
  int exitStatus = -1;
  std::string standardError;
};

// Runs the program in the directory with the argument text exactly as the host
// passes it (code page bytes, tokens cut at single blanks, so that two blanks
// give an empty token), and waits for it to end.
LaunchResult launch(const std::string& program, const std::string& directory,
                    const std::string& argumentText);

}  // namespace diadim::e2e
