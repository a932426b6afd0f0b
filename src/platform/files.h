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
inline std::string readWholeFile(const SystemPath& path, std::size_t maxBytes,
                                 FileRole role = FileRole::someFile) {
  return readWholeFileWith(systemFiles(), path, maxBytes, role).bytes;
}

// The same, with the exchange file as it was read, for replaceFile to answer
// this very file (any other role: the bytes alone). The exchange file stays
// locked against another run until the last copy of it goes; a run that finds
// it locked waits for about two seconds, then fails with "file cannot be
// opened". A file that another program holds without sharing its reading
// (Windows) is tried again for about a second.
inline FileContent readFileWithPlace(const SystemPath& path, std::size_t maxBytes, FileRole role) {
  return readWholeFileWith(systemFiles(), path, maxBytes, role);
}

// Replaces the file at path (a symbolic link's target, the link kept) with
// bytes so that it holds either its old content or all of them: a new file
// beside it, without a name while it is written (Linux) or marked for removal
// (Windows), takes the file's owner, bits or attributes, access list and
// extended attributes, is flushed and renamed over it, tried again for about a
// second while another program holds it. With hostBytes (the content as the
// run read it), the answer goes into the file itself where the new file cannot
// serve (the rename still refused, no room, attributes it cannot have, a file
// of several names or of a name that can be neither replaced nor removed),
// for a file of one page at most. The new file is gone in every outcome, and
// those that earlier runs left over an hour ago are removed. With asRead,
// every step is taken in the folder that was read, and the file must still be
// as it was then.
// Fails with "file cannot be opened" when the new file cannot be created and
// with "file cannot be written" when the file is read-only, is held by another
// program throughout, was changed or removed by another program, or a write,
// the flush or the rename fails.
inline void replaceFile(const SystemPath& path, std::string_view bytes,
                        std::optional<std::string_view> hostBytes = std::nullopt,
                        const FileAsRead& asRead = {}) {
  replaceFileWith(systemFiles(), path, bytes, hostBytes, asRead);
}

}  // namespace diadim
