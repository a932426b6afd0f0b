#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace diadim {

// The argument text of a raw command line: what follows the program's name
// and the blanks after it.
std::wstring argumentTextOf(std::wstring_view commandLine);

// Where a text for the user goes, chosen by its stream's handle: a console is
// written in UTF-16, so that any console shows it; a redirected stream (a file,
// a pipe, NUL) gets the bytes of the system's code page, like every other text
// the programs write; without either, a message box shows it.
enum class TextChannel { console, redirectedStream, messageBox };

TextChannel textChannelFor(HANDLE stream);

}  // namespace diadim
