#pragma once

#include "platform/file_system.h"

namespace diadim {

// errno on POSIX, GetLastError's code on Windows.
#ifdef _WIN32
using SystemError = unsigned long;
#else
using SystemError = int;
#endif

// How a failed system call ended, from one table of the system's errors, and
// its reason for a file failure's message: the catalogue's words for the
// causes users meet most, otherwise the system's own text in the user's
// language (POSIX: strerror in the locale the environment names for messages;
// Windows: FormatMessageW in the user's UI language, and the code).
CallResult because(SystemError error);

}  // namespace diadim
