#pragma once

// The handful of system calls that reading and replacing a file are made of,
// one small function each, behind one record, over which the order of the
// steps is written once (file_replacement).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/message.h"
#include "platform/system_path.h"

namespace diadim {

// What a file is to the run, so that a failure names it in the user's words:
// the exchange file, the fit table, or just a file.
enum class FileRole { someFile, exchangeFile, fitTable };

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

// The system's own calls, one of each in each twin (file_system_posix.cc and
// file_system_win32.cc; pause, the same on both, in file_replacement.cc),
// which FileSystem holds unless a test gives its own that make a step fail.
namespace twin {
inline CallResult done() {
  return {};
}
// Opens a regular file for reading; refuses a directory, a device or a pipe
// (without waiting for either).
OpenedFile openForReading(const SystemPath& path);
// The same for the file the run is to answer: finds it as locate does and
// opens that very file, in a way that it can be locked, into place.file.
OpenedFile openToAnswer(const SystemPath& path, FilePlace& place);
// One try of the lock that keeps another run from answering the file at the
// same time: in use while another holds it; done where the system or the
// file system has no such locks. Readers of the file are not kept out.
CallResult lockFile(FileHandle file);
// Reads at most size bytes; got is 0 at the end of the file.
CallResult readSome(FileHandle file, char* buffer, std::size_t size, std::size_t& got);
void closeFile(FileHandle file);
// Finds the file the path names (a symbolic link followed) and holds its
// folder; place.folder is closed with closeFile.
CallResult locate(const SystemPath& path, FilePlace& place);
FileStatus statusOf(const FilePlace& place);
// Creates the new file in the target's folder, as unseen as the system
// allows until it is renamed over the target.
CallResult createNewFile(const FilePlace& target, NewFile& file);
// Gives the new file all the target keeps of its own: owner, permission bits
// or attributes, access list and extended attributes (the usual ones when
// there is no target yet). Refused when the new file cannot have them all,
// so that it never has more permission than the target had.
CallResult takeAttributes(FileHandle file, const FilePlace& target, bool targetExists);
// Writes all the bytes from the file's start.
CallResult writeFromStart(FileHandle file, std::string_view bytes);
// Cuts the file at the length.
CallResult cut(FileHandle file, unsigned long long length);
CallResult flush(FileHandle file);
// One try of renaming the new file over the target, in one step.
CallResult renameOver(NewFile& file, const FilePlace& target);
#ifdef _WIN32
// The same as on a file system or system without the rename by handle (FAT,
// many network shares, Windows before 1809): the new file is closed and moved
// by its name.
CallResult renameByMoving(NewFile& file, const FilePlace& target);
#else
// The same as on a file system that has no files without a name (vfat,
// network file systems): the new file has its name from the start.
CallResult createNamedNewFile(const FilePlace& target, NewFile& file);
#endif
// Closes the new file and removes what is left of it; never fails.
void discard(NewFile& file);
// Opens the target for the write in place, beside any program that holds it.
OpenedFile openInPlace(const FilePlace& target);
// TERM, INT and HUP held back, then let through (POSIX; nothing on Windows).
void holdSignals();
void releaseSignals();
// The names in the target's folder that begin as a new file's name does.
std::vector<SystemString> namesLikeNewFiles(const FilePlace& target);
// Removes the file of that name beside the target when it is a regular file
// of one name, no link, last written longer ago than age, as checked on the
// file that is removed (on Windows, only when no other program has it open);
// any failure is ignored.
void removeIfOlder(const FilePlace& target, const SystemString& name, std::chrono::seconds age);
void pause(std::chrono::milliseconds length);
}  // namespace twin

struct FileSystem {
  std::function<decltype(twin::openForReading)> openForReading = twin::openForReading;
  std::function<decltype(twin::openToAnswer)> openToAnswer = twin::openToAnswer;
  std::function<decltype(twin::lockFile)> lock = twin::lockFile;
  std::function<decltype(twin::readSome)> read = twin::readSome;
  std::function<decltype(twin::closeFile)> close = twin::closeFile;
  std::function<decltype(twin::locate)> locate = twin::locate;
  std::function<decltype(twin::statusOf)> status = twin::statusOf;
  std::function<decltype(twin::createNewFile)> createNewFile = twin::createNewFile;
  std::function<decltype(twin::takeAttributes)> takeAttributes = twin::takeAttributes;
  std::function<decltype(twin::writeFromStart)> write = twin::writeFromStart;
  std::function<decltype(twin::cut)> cut = twin::cut;
  std::function<decltype(twin::flush)> flush = twin::flush;
  std::function<decltype(twin::renameOver)> rename = twin::renameOver;
  std::function<decltype(twin::discard)> discard = twin::discard;
  std::function<decltype(twin::openInPlace)> openInPlace = twin::openInPlace;
  std::function<decltype(twin::holdSignals)> holdSignals = twin::holdSignals;
  std::function<decltype(twin::releaseSignals)> releaseSignals = twin::releaseSignals;
  std::function<decltype(twin::namesLikeNewFiles)> namesLikeNewFiles = twin::namesLikeNewFiles;
  std::function<decltype(twin::removeIfOlder)> removeIfOlder = twin::removeIfOlder;
  // The retry's pause while another program holds the file.
  std::function<decltype(twin::pause)> pause = twin::pause;
};

// The system's own calls.
const FileSystem& systemFiles();

// The name of a new file beside the one it is to replace: "~dd" and eight
// random letters and digits, short and of one length, so that it fits in any
// folder where the file's own name fits.
std::string newFileName();
// 64 bits for a new file's name that another run at the same moment does not
// draw (from each twin).
std::uint64_t freshNameBits();
constexpr std::string_view kNewFilePrefix = "~dd";

}  // namespace diadim
