#pragma once

#include <optional>

#include "base/text.h"
#include "platform/system_path.h"

namespace diadim {

// diadim's own folder, where its program file lies, and what comes with it
// there: the fit tables in data and fitgen. Asked for only to tell the user
// where they are, never by a lookup.

// The folder of the running program file, with no separator at its end; none
// when the system does not tell it.
std::optional<SystemPath> programFolder();

// Whether the path names a folder.
bool isFolder(const SystemPath& path);

// fitgen's file name: fitgen, or fitgen.exe on Windows.
extern const char* const kFitgenFileName;

// The folder data beside the program, or beside the folder x64 that holds
// the 64-bit program, when it exists; none otherwise.
std::optional<SystemPath> shippedTableFolder();

// fitgen as a command names it: its path in the folder that holds data (or,
// without one, beside the program), or its bare name when diadim's folder is
// not known.
Text fitgenProgram();

}  // namespace diadim
