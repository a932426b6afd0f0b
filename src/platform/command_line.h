#pragma once

#include "platform/text.h"

namespace diadim {

// The argument text: the command line after the program's own name and the
// blanks that follow it. On POSIX the arguments come cut into argv, so they are
// joined by single blanks (an empty argument gives an empty token again) and
// decoded from the code page; on Windows argc and argv are ignored and the raw
// command line of the process is used.
Text argumentText(int argc, char** argv);

}  // namespace diadim
