#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/system_path.h"

namespace diadim {

// The whole content of a regular file on disk. Fails with "file cannot be
// opened" when the file is missing, is a directory, is no file on disk (a
// device or a pipe: it is opened without waiting for either), cannot be read,
// or holds more than maxBytes (then before it is read).
std::string readWholeFile(const SystemPath& path, std::size_t maxBytes,
                          FileRole role = FileRole::someFile);

// The same, with the exchange file as it was read, for replaceFile to answer
// this very file (any other role: the bytes alone). The exchange file stays
// locked against another run until the last copy of it goes; a run that finds
// it locked waits for about two seconds, then fails with "file cannot be
// opened". A file that another program holds without sharing its reading
// (Windows) is tried again for about a second.
FileContent readFileWithPlace(const SystemPath& path, std::size_t maxBytes, FileRole role);

// Replaces the file at path with bytes so that the file is either untouched or
// holds all of them: the bytes go to a new file in the same directory, which
// has no name while it is written (Linux) or is marked for removal (Windows),
// then takes the file's owner, permission bits or attributes, access list and
// extended attributes, is flushed to disk and then renamed over the file (a
// symbolic link's target, the link kept). While another program holds the file
// and the system refuses the rename, it is tried again for about a second.
// When hostBytes are given (the file's content as the run read it), the bytes
// are written into the file itself instead when the rename is still refused,
// when the directory takes no new file, when the disk fills while the new file
// is written, when the new file cannot have all the file's attributes, and when
// the file has more than one name or a name that can be neither replaced nor
// removed (then before any name is made); padded with empty lines up to the file's
// old length before it is cut, and with hostBytes written back should that
// fail. That is done only for a file of one page at most, which one write
// gives whole or not at all. The new file is gone in every outcome, and new
// files that earlier runs left there over an hour ago are removed.
// With asRead, every step is taken in the folder that was read, and the file
// must still be as it was then.
// Fails with "file cannot be opened" when the new file cannot be created and
// with "file cannot be written" when the file is read-only, is held by another
// program throughout, was changed or removed by another program, or a write, the flush or
// the rename fails.
void replaceFile(const SystemPath& path, std::string_view bytes,
                 std::optional<std::string_view> hostBytes = std::nullopt,
                 const FileAsRead& asRead = {});

}  // namespace diadim
