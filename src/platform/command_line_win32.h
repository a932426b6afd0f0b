#pragma once

#include <string_view>

#include "platform/text.h"

namespace diadim {

// The argument text of a raw command line: what follows the program's name
// and the blanks after it.
Text argumentTextOf(std::wstring_view commandLine);

}  // namespace diadim
