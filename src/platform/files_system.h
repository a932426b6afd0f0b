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
#include "platform/files.h"
#include "platform/system_path.h"

namespace diadim {

// How a call ended, as far as the order of steps cares: done, or refused
// because the file is missing, because the user keeps it from being written,
// because another program holds the file, because the disk, the quota or the
// folder has no room, because the user may not do it (a folder that takes no
// new file, a sticky folder, a mount point), because the file system cannot
// do it at all, or for any other cause. What to advise follows from it.
enum class CallOutcome { done, missing, readOnly, inUse, noRoom, refused, unsupported, failed };

struct CallResult {
  CallOutcome outcome = CallOutcome::done;
  Message reason = {MessageId::reasonInUse};  // read only when not done
  bool done() const { return outcome == CallOutcome::done; }
};

// A file opened for reading or for the write in place, with what it is then.
struct OpenedFile {
  CallResult result;
  FileHandle handle = kNoFile;
  FileIdentity identity;
};

// Where a file is: its folder, held open from the read to the rename so that
// every step reaches the folder that was read even if it is renamed meanwhile
// (kNoFile where the folder cannot be held), the file's name in it, and its
// whole path, a symbolic link followed. A file read to be answered is held
// open too, locked against another run until the answer is in; Windows lets
// go of it just before the rename, which cannot replace it while it is held.
struct FilePlace {
  SystemPath target;
  FileHandle folder = kNoFile;
  SystemString name;
  mutable FileHandle file = kNoFile;
};

// What the replace needs to know of the file first.
struct FileStatus {
  bool exists = false;
  bool readOnly = false;  // the user may not write the file itself
  // The name can be neither replaced nor removed: the file is a mount point,
  // or its folder only takes names (append-only) or is immutable.
  bool nameFixed = false;
  unsigned long links = 1;
  FileIdentity identity;
};

// The new file of a replace. Its name is the one to remove should the run end
// before the rename; removeByName is false while the file has no name (Linux)
// or the system removes it when its handle is closed (Windows: delete-pending).
struct NewFile {
  FileHandle handle = kNoFile;
  FileHandle folder = kNoFile;
  SystemPath name;
  bool removeByName = false;
};

struct FileSystem {
  // Opens a regular file for reading; refuses a directory, a device or a pipe
  // (without waiting for either).
  std::function<OpenedFile(const SystemPath& path)> openForReading;
  // The same for the file the run is to answer: finds it as locate does and
  // opens that very file, in a way that it can be locked, into place.file.
  std::function<OpenedFile(const SystemPath& path, FilePlace& place)> openToAnswer;
  // One try of the lock that keeps another run from answering the file at the
  // same time: in use while another holds it; done where the system or the
  // file system has no such locks. Readers of the file are not kept out.
  std::function<CallResult(FileHandle file)> lock;
  // Reads at most size bytes; got is 0 at the end of the file.
  std::function<CallResult(FileHandle file, char* buffer, std::size_t size, std::size_t& got)> read;
  std::function<void(FileHandle file)> close;

  // Finds the file the path names (a symbolic link followed) and holds its
  // folder; place.folder is closed with close.
  std::function<CallResult(const SystemPath& path, FilePlace& place)> locate;
  std::function<FileStatus(const FilePlace& place)> status;
  // Creates the new file in the target's folder, as unseen as the system
  // allows until it is renamed over the target.
  std::function<CallResult(const FilePlace& target, NewFile& file)> createNewFile;
  // Gives the new file all the target keeps of its own: owner, permission bits
  // or attributes, access list and extended attributes (the usual ones when
  // there is no target yet). Refused when the new file cannot have them all,
  // so that it never has more permission than the target had.
  std::function<CallResult(FileHandle file, const FilePlace& target, bool targetExists)>
      takeAttributes;
  // Writes all the bytes from the file's start.
  std::function<CallResult(FileHandle file, std::string_view bytes)> write;
  // Cuts the file at the length.
  std::function<CallResult(FileHandle file, unsigned long long length)> cut;
  std::function<CallResult(FileHandle file)> flush;
  // One try of renaming the new file over the target, in one step.
  std::function<CallResult(NewFile& file, const FilePlace& target)> rename;
  // Closes the new file and removes what is left of it; never fails.
  std::function<void(NewFile& file)> discard;
  // Opens the target for the write in place, beside any program that holds it.
  std::function<OpenedFile(const FilePlace& target)> openInPlace;

  // TERM, INT and HUP held back, then let through (POSIX; nothing on Windows).
  std::function<void()> holdSignals;
  std::function<void()> releaseSignals;

  // The names in the target's folder that begin as a new file's name does.
  std::function<std::vector<SystemString>(const FilePlace& target)> namesLikeNewFiles;
  // Removes the file of that name beside the target when it is a regular file
  // of one name, no link, last written longer ago than age, as checked on the
  // file that is removed (on Windows, only when no other program has it open);
  // any failure is ignored.
  std::function<void(const FilePlace& target, const SystemString& name, std::chrono::seconds age)>
      removeIfOlder;

  // The retry while another program holds the file: pauses that grow from the
  // first, about allPauses in all.
  std::function<void(std::chrono::milliseconds pause)> pause;
  std::chrono::milliseconds firstPause{10};
  std::chrono::milliseconds allPauses{1000};
  // The wait for another run's lock, in pauses that grow the same way.
  std::chrono::milliseconds allLockPauses{2000};
};

// The system's own calls.
const FileSystem& systemFiles();

#ifdef _WIN32
// The same as on a file system or system without the rename by handle (FAT,
// many network shares, Windows before 1809), where the new file is closed and
// moved by its name.
const FileSystem& systemFilesMovingByName();
#else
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
// 64 bits for a new file's name that another run at the same moment does not
// draw (from each twin).
std::uint64_t freshNameBits();
constexpr std::string_view kNewFilePrefix = "~dd";

}  // namespace diadim
