#pragma once

#include "platform/text.h"

namespace diadim {

// The system's path separator: "/" on POSIX, "\" on Windows.
extern const char32_t kPathSeparator;

// The process's current directory. Fails with "file cannot be opened" when the
// system cannot tell it (it was removed, or its name is too long).
Text currentDirectory();

// directory + separator + name, with no second separator when the directory
// already ends with one (a drive's root on Windows, "/" on POSIX). The name is
// taken unchanged.
Text joinPath(const Text& directory, const Text& name);

}  // namespace diadim
