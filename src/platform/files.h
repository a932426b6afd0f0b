#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// A file the system holds open for the run: a descriptor on POSIX, a HANDLE on
// Windows.
using FileHandle = std::intptr_t;
constexpr FileHandle kNoFile = -1;

// What tells one file from another and one state of a file from the next: its
// number on its volume, its size, when it was last written and when it last
// changed in any way (a time no program can set back).
struct FileIdentity {
  bool known = false;
  unsigned long long volume = 0;
  unsigned long long file = 0;
  unsigned long long size = 0;
  long long modified = 0;
  long long changed = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FilePlace;

// A file as the run read it: where it is, with its folder and the file itself
// held open (released with the last copy), and what it was then. Empty when
// not known.
struct FileAsRead {
  std::shared_ptr<const FilePlace> place;
  FileIdentity identity;
};

// A file's whole content and the file as it was read.
struct FileContent {
  std::string bytes;
  FileAsRead asRead;
  FileContent(std::string content = {}, FileAsRead file = {})  // NOLINT: a content alone is one
      : bytes(std::move(content)), asRead(std::move(file)) {}
};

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
