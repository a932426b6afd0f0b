#pragma once

#include "platform/system_path.h"

namespace diadim {

// The system's path separator: "/" on POSIX, "\" on Windows.
extern const SystemChar kPathSeparator;

// The process's current directory, as the system gives it. Fails with "file
// cannot be opened" when the system cannot tell it (it was removed, or its
// name is too long).
SystemPath currentDirectory();

// directory + separator + name, with no second separator when the directory
// already ends with one (a drive's root on Windows, "/" on POSIX). The name is
// taken unchanged.
SystemPath joinPath(const SystemPath& directory, const SystemPath& name);

}  // namespace diadim
