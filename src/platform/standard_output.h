#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace diadim {

// Writes bytes to the standard output unchanged (no line-end translation, so
// that a table keeps its CR LF); false when they could not all be written.
bool writeStandardOutput(std::string_view bytes);

// A text for the user as the standard output carries it: UTF-8 on POSIX; on
// Windows the code page, as the console and Notepad read it, with CR LF.
std::string standardOutputText(const Text& text);

}  // namespace diadim
