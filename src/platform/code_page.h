#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace diadim {

// Conversion between the system's 8-bit code page and Unicode text. The code
// page served is 932 (Japanese): on POSIX always CP932, on Windows the ANSI
// code page of the system, which is 932 on the machines of our users.

// Bytes that are not a character of the code page decode to U+FFFD.
Text decodeCodePage(std::string_view bytes);

// A character the code page cannot hold is written as "?".
std::string encodeCodePage(const Text& text);

}  // namespace diadim
