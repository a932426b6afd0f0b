#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace diadim {

// The argument text of a raw command line: what follows the program's name
// and the blanks after it.
std::wstring argumentTextOf(std::wstring_view commandLine);

// Where showText sends a text for the user, chosen by its stream's handle: a
// console, a redirected stream (a file, a pipe, NUL) or, without either, a
// message box.
enum class TextChannel { console, redirectedStream, messageBox };

TextChannel textChannelFor(HANDLE stream);

}  // namespace diadim
