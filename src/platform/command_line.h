#pragma once

#include "platform/system_path.h"

namespace diadim {

// The argument text, in the system's form: the command line after the
// program's own name and the blanks that follow it. On POSIX the arguments
// come cut into argv, so their bytes are joined by single blanks (an empty
// argument gives an empty token again); on Windows argc and argv are ignored
// and the raw command line of the process is used.
SystemString argumentText(int argc, char** argv);

}  // namespace diadim
