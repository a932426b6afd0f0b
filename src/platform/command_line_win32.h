#pragma once

#include <string>
#include <string_view>

namespace diadim {

// The argument text of a raw command line: what follows the program's name
// and the blanks after it.
std::wstring argumentTextOf(std::wstring_view commandLine);

}  // namespace diadim
