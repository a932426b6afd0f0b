#pragma once

#include <windows.h>

namespace diadim {

// Where the failure line goes, chosen by the error stream's handle: a console
// is written in UTF-16, so that any console shows it; a redirected stream (a
// file, a pipe, NUL) gets the bytes of the system's code page, like every other
// text the program writes; without either, a message box shows it.
enum class ReportChannel { console, redirectedStream, messageBox };

ReportChannel reportChannelFor(HANDLE errorStream);

}  // namespace diadim
