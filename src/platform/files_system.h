#pragma once

// The handful of system calls that reading and replacing a file are made of,
// one small function each, behind one record. The order of the steps is
// written once, over this record (file_replacement); files_posix.cc and
// files_win32.cc fill it with the system's calls, and tests fill it with calls
// of their own to make any step fail.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/message.h"
#include "platform/system_path.h"

namespace diadim {

// A file the system holds open for the run: a descriptor on POSIX, a HANDLE on
// Windows.
using FileHandle = std::intptr_t;
constexpr FileHandle kNoFile = -1;

// How a call ended, as far as the order of steps cares: done, or refused
// because another program holds the file, because the disk, the quota or the
// folder has no room, because the user may not do it (a folder that takes no
// new file, a sticky folder), or for any other cause.
enum class CallOutcome { done, inUse, noRoom, refused, failed };

struct CallResult {
  CallOutcome outcome = CallOutcome::done;
  Message reason = {MessageId::reasonInUse};  // read only when not done
  bool done() const { return outcome == CallOutcome::done; }
};

// A file opened for reading or for the write in place, with its size then.
struct OpenedFile {
  CallResult result;
  FileHandle handle = kNoFile;
  unsigned long long size = 0;
};

// What the replace needs to know of the file first.
struct FileStatus {
  SystemPath target;  // the file the path names, a symbolic link followed
  bool exists = false;
  bool readOnly = false;  // the user may not write the file itself
  unsigned long links = 1;
};

// The new file of a replace. Its name is the one to remove should the run end
// before the rename; removeByName is false while the file has no name (Linux)
// or the system removes it when its handle is closed (Windows: delete-pending).
struct NewFile {
  FileHandle handle = kNoFile;
  SystemPath name;
  bool removeByName = false;
};

struct FileSystem {
  // Opens a regular file for reading; refuses a directory, a device or a pipe
  // (without waiting for either).
  std::function<OpenedFile(const SystemPath& path)> openForReading;
  // Reads at most size bytes; got is 0 at the end of the file.
  std::function<CallResult(FileHandle file, char* buffer, std::size_t size, std::size_t& got)> read;
  std::function<void(FileHandle file)> close;

  std::function<FileStatus(const SystemPath& path)> status;
  // Creates the new file in the target's folder, as unseen as the system
  // allows until it is renamed over the target.
  std::function<CallResult(const SystemPath& target, NewFile& file)> createNewFile;
  // Gives the new file the target's owner and permission bits or attributes
  // (the usual ones when there is no target yet).
  std::function<CallResult(FileHandle file, const SystemPath& target, bool targetExists)>
      takeAttributes;
  // Writes all the bytes from the file's start.
  std::function<CallResult(FileHandle file, std::string_view bytes)> write;
  // Cuts the file at the length.
  std::function<CallResult(FileHandle file, unsigned long long length)> cut;
  std::function<CallResult(FileHandle file)> flush;
  // One try of renaming the new file over the target, in one step.
  std::function<CallResult(NewFile& file, const SystemPath& target)> rename;
  // Closes the new file and removes what is left of it; never fails.
  std::function<void(NewFile& file)> discard;
  // Opens the target for the write in place, beside any program that holds it.
  std::function<OpenedFile(const SystemPath& target)> openInPlace;

  // TERM, INT and HUP held back, then let through (POSIX; nothing on Windows).
  std::function<void()> holdSignals;
  std::function<void()> releaseSignals;

  // The names in the target's folder that begin as a new file's name does.
  std::function<std::vector<SystemString>(const SystemPath& target)> namesLikeNewFiles;
  // Removes the file of that name beside the target when it is a regular file
  // last written longer ago than age (on Windows, only when no other program
  // has it open); any failure is ignored.
  std::function<void(const SystemPath& target, const SystemString& name, std::chrono::seconds age)>
      removeIfOlder;

  // The retry while another program holds the file: pauses that grow from the
  // first, about allPauses in all.
  std::function<void(std::chrono::milliseconds pause)> pause;
  std::chrono::milliseconds firstPause{10};
  std::chrono::milliseconds allPauses{1000};
};

// The system's own calls.
const FileSystem& systemFiles();

#ifndef _WIN32
// The same as on a file system that has no files without a name (vfat,
// network file systems), where the new file has its name from the start.
const FileSystem& systemFilesWithNamedNewFiles();
#endif

// The reasons a file step is refused, in the user's words.
extern const Message kReadOnlyReason;
extern const Message kInUseReason;
extern const Message kNotAFileReason;
Message tooLargeReason(unsigned long long size, std::size_t maxBytes);

// The name of a new file beside the one it is to replace: "~dd" and eight
// random letters and digits, short and of one length, so that it fits in any
// folder where the file's own name fits.
std::string newFileName();
constexpr std::string_view kNewFilePrefix = "~dd";

}  // namespace diadim
