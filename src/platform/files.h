#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/message.h"
#include "platform/system_path.h"

namespace diadim {

// What a file is to the run, so that a failure names it in the user's words:
// the exchange file, the fit table, or just a file.
enum class FileRole { someFile, exchangeFile, fitTable };

// The file as failure messages name it: the file "…", in Japanese by its role.
Message fileNamed(const SystemPath& path, FileRole role);

// The whole content of a regular file on disk. Fails with "file cannot be
// opened" when the file is missing, is a directory, is no file on disk (a
// device or a pipe: it is opened without waiting for either), cannot be read,
// or holds more than maxBytes (then before it is read).
std::string readWholeFile(const SystemPath& path, std::size_t maxBytes,
                          FileRole role = FileRole::someFile);

// Replaces the file at path with bytes so that the file is either untouched or
// holds all of them: the bytes go to a new file in the same directory, which
// has no name while it is written (Linux) or is marked for removal (Windows),
// takes the file's owner, permission bits or attributes, is flushed to disk
// and then renamed over the file. While another program holds the file and
// the system refuses the rename, it is tried again for about a second. When
// hostBytes are given (the file's content as the run read it), the bytes are
// written into the file itself instead when the rename is still refused, when
// the directory takes no new file, when the disk fills while the new file is
// written, and when the file has more than one name; padded with empty lines
// up to the file's old length before it is cut, and with hostBytes written
// back should that fail. The new file is gone in every outcome, and new files
// that earlier runs left there over an hour ago are removed.
// Fails with "file cannot be opened" when the new file cannot be created and
// with "file cannot be written" when the file is read-only, is held by another
// program throughout, or a write, the flush or the rename fails.
void replaceFile(const SystemPath& path, std::string_view bytes,
                 std::optional<std::string_view> hostBytes = std::nullopt);

}  // namespace diadim
