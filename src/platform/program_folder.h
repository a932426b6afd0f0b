#pragma once

#include <optional>
#include <vector>

#include "platform/system_path.h"

namespace diadim {

// diadim's own folder, where its program file lies, and the fit tables that
// come with it there: read only to tell the user where a class or a table is,
// never by a lookup.

// The folder of the running program file, with no separator at its end; none
// when the system does not tell it.
std::optional<SystemPath> programFolder();

// The folder data beside the program, or beside the folder x64 that holds
// the 64-bit program, when it exists; none otherwise.
std::optional<SystemPath> shippedTableFolder();

// The files of the folder whose names end in ".txt", in the order of their
// names; none when the folder cannot be listed.
std::vector<SystemPath> textFilesIn(const SystemPath& folder);

}  // namespace diadim
