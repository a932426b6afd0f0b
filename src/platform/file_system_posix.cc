#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/system_reason.h"

namespace diadim {

namespace twin {

int descriptorOf(FileHandle file) {
  return static_cast<int>(file);
}

long long nanoseconds(const timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

FileIdentity identityOf(const struct stat& status) {
  return {true,
          static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino),
          static_cast<unsigned long long>(status.st_size),
          nanoseconds(status.st_mtim),
          nanoseconds(status.st_ctim)};
}

// ---- A named new file, removed when TERM, INT or HUP ends the run.

// Where the file system takes no file without a name, the new file has one
// while it is written; and a file without a name gets one for the moment of
// its rename. The name and its folder are kept here, for the signal handler,
// which removes it before the process ends with the same signal. The handler
// only reads them.
char namedNewFile[NAME_MAX + 1];
volatile sig_atomic_t namedNewFileFolder = AT_FDCWD;
volatile sig_atomic_t hasNamedNewFile = 0;
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void removeNamedNewFileAndEnd(int signal) {
  if (hasNamedNewFile) {
    unlinkat(namedNewFileFolder, namedNewFile, 0);
  }
  // The handler is reset and the signal not blocked in it: it ends the process.
  raise(signal);
}

// A signal that the process ignores (nohup) stays ignored; one whose handler
// was reset since (it ended a child of this process) is caught again.
void catchEndingSignals() {
  for (const int signal : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction removing {};
    removing.sa_handler = removeNamedNewFileAndEnd;
    removing.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    sigemptyset(&removing.sa_mask);
    sigaction(signal, &removing, nullptr);
  }
}

// Called before the name exists, so that no moment is left in which the file
// has a name the handler does not know.
void removeOnSignal(int folder, const std::string& name) {
  hasNamedNewFile = 0;
  if (name.size() >= sizeof namedNewFile) {
    return;
  }
  catchEndingSignals();
  std::memcpy(namedNewFile, name.c_str(), name.size() + 1);
  namedNewFileFolder = folder;
  hasNamedNewFile = 1;
}

void forgetOnSignal() {
  hasNamedNewFile = 0;
}

// Opened without waiting: a FIFO would wait for a writer and a terminal for
// its line.
constexpr int kReading = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The opened file with its identity, when it is a regular file or any file is
// taken; otherwise it is closed.
OpenedFile openedFile(int fd, bool regularOnly = true) {
  if (fd < 0) {
    return {because(errno), kNoFile, {}};
  }
  struct stat status;
  CallResult refusal;
  if (fstat(fd, &status) != 0) {
    refusal = because(errno);
  } else if (regularOnly && S_ISDIR(status.st_mode)) {
    refusal = because(EISDIR);
  } else if (regularOnly && !S_ISREG(status.st_mode)) {
    refusal = {CallOutcome::failed, {MessageId::reasonNotAFile}};
  } else {
    return {done(), fd, identityOf(status)};
  }
  close(fd);
  return {refusal, kNoFile, {}};
}

OpenedFile openForReading(const SystemPath& path) {
  return openedFile(open(path.native.c_str(), O_RDONLY | kReading));
}

CallResult readSome(FileHandle file, char* buffer, std::size_t size, std::size_t& got) {
  for (;;) {
    const ssize_t count = read(descriptorOf(file), buffer, size);
    if (count >= 0) {
      got = static_cast<std::size_t>(count);
      return done();
    }
    if (errno != EINTR) {
      return because(errno);
    }
  }
}

void closeFile(FileHandle file) {
  close(descriptorOf(file));
}

// The file a path names: a symbolic link is followed, so that the answer
// replaces the file the host wrote and not the link to it.
std::string targetOf(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    if (char* resolved = realpath(path.c_str(), nullptr)) {
      std::string target = resolved;
      std::free(resolved);
      return target;
    }
  }
  return path;
}

#ifdef O_PATH
constexpr int kFolderOnly = O_PATH;  // needs no read permission of the folder
#else
constexpr int kFolderOnly = O_RDONLY;
#endif

CallResult locate(const SystemPath& path, FilePlace& place) {
  const std::string target = targetOf(path.native);
  const std::size_t slash = target.rfind('/');  // npos for a bare name: the name from 0
  const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const int folder = open(directory.c_str(), kFolderOnly | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return because(errno);
  }
  place = {{target}, folder, target.substr(slash + 1)};
  return done();
}

// Opened for writing too where the user may, since only such a file takes the
// lock that keeps another run out.
OpenedFile openToAnswer(const SystemPath& path, FilePlace& place) {
  if (const CallResult located = locate(path, place); !located.done()) {
    return {located, kNoFile, {}};
  }
  const int folder = descriptorOf(place.folder);
  int fd = openat(folder, place.name.c_str(), O_RDWR | kReading);
  if (fd < 0) {
    fd = openat(folder, place.name.c_str(), O_RDONLY | kReading);
  }
  OpenedFile opened = openedFile(fd);
  if (!opened.result.done()) {
    close(folder);
  }
  place.file = opened.handle;
  return opened;
}

// A lock of the open file description, on a byte far beyond any file's end,
// which no reader of the file's bytes meets. A file open for reading only
// cannot be locked so; nor can every file system lock at all.
CallResult lockFile(FileHandle file) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = std::numeric_limits<off_t>::max() - 1;
  range.l_len = 1;
  if (fcntl(descriptorOf(file), F_OFD_SETLK, &range) == 0) {
    return done();
  }
  return errno == EAGAIN || errno == EACCES ? CallResult{CallOutcome::inUse} : done();
}

FileStatus statusOf(const FilePlace& place) {
  const int folder = descriptorOf(place.folder);
  FileStatus status;
  // Root may write it, as it could overwrite it.
  status.readOnly = faccessat(folder, place.name.c_str(), W_OK, AT_EACCESS) != 0 &&
                    (errno == EACCES || errno == EROFS);
  struct stat file;
  if (fstatat(folder, place.name.c_str(), &file, 0) == 0) {
    status.exists = true;
    status.links = static_cast<unsigned long>(file.st_nlink);
    status.identity = identityOf(file);
  }
#ifdef STATX_ATTR_MOUNT_ROOT
  // Seen before any name is made: an append-only or immutable file takes no
  // answer, and a mount point's name or one in an append-only or immutable
  // folder can be neither replaced nor removed.
  const auto flagsOf = [&](const char* name) {
    struct statx found {};
    statx(folder, name, AT_EMPTY_PATH, 0, &found);
    return found;
  };
  const struct statx flags = flagsOf(place.name.c_str());
  const struct statx folderFlags = flagsOf("");
  constexpr auto kKept = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
  status.readOnly = status.readOnly || (flags.stx_attributes & kKept) != 0;
  status.nameFixed = (folderFlags.stx_attributes & kKept) != 0 ||
                     (flags.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#endif
  return status;
}

// Whether the process may give a file without a name a name by its
// descriptor alone: it needs to be allowed to read any folder.
bool mayLinkByDescriptor() {
#ifdef __linux__
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) {
    return false;
  }
  return (data[CAP_DAC_READ_SEARCH / 32].effective & (1u << (CAP_DAC_READ_SEARCH % 32))) != 0;
#else
  return false;
#endif
}

// Whether a file without a name can be given one: through /proc, or by its
// descriptor.
bool unnamedFilesCanBeNamed() {
  static const bool canName = access("/proc/self/fd", X_OK) == 0 || mayLinkByDescriptor();
  return canName;
}

// Gives the new file a fresh name in the target's folder by make (false with
// errno set when it fails), drawn again while the name exists; the signal
// handler knows the name from before it exists.
template <typename Make>
CallResult underFreshName(const FilePlace& target, NewFile& file, const Make& make) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = newFileName();
    removeOnSignal(descriptorOf(target.folder), name);
    if (make(name)) {
      file.name = {name};
      file.folder = target.folder;
      file.removeByName = true;
      return done();
    }
    const int error = errno;
    forgetOnSignal();
    if (error != EEXIST) {
      return because(error);
    }
  }
  return because(EEXIST);
}

// A new file of a short name, readable and writable only by its owner until it
// takes the file's bits.
CallResult createNamedNewFile(const FilePlace& target, NewFile& file) {
  return underFreshName(target, file, [&](const std::string& name) {
    file.handle = openat(descriptorOf(target.folder), name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return file.handle >= 0;
  });
}

CallResult createNewFile(const FilePlace& target, NewFile& file) {
#ifdef O_TMPFILE
  // A file without a name until it is whole: nothing of it outlives the run,
  // however the run ends. File systems without such files (vfat, network file
  // systems) refuse the flag.
  if (unnamedFilesCanBeNamed()) {
    const int fd = openat(descriptorOf(target.folder), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      file.handle = fd;
      file.folder = target.folder;
      return done();
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      return because(errno);
    }
  }
#endif
  return createNamedNewFile(target, file);
}

// The extended attributes of a file, the access list among them
// (system.posix_acl_access), from one file to another. A value the new file
// has already (a security label the folder gave it) is left as it is; any
// other that cannot be set refuses the copy.
CallResult copyExtendedAttributes(int from, int to) {
  const ssize_t listSize = flistxattr(from, nullptr, 0);
  if (listSize < 0) {
    return errno == ENOTSUP || errno == ENOSYS ? done() : because(errno);
  }
  std::vector<char> names(static_cast<std::size_t>(listSize));
  const ssize_t listed = flistxattr(from, names.data(), names.size());
  if (listed < 0) {
    return because(errno);
  }
  std::vector<char> value;
  std::vector<char> present;
  for (std::size_t at = 0; at < static_cast<std::size_t>(listed);) {
    const char* name = names.data() + at;
    at += std::strlen(name) + 1;
    const ssize_t size = fgetxattr(from, name, nullptr, 0);
    if (size < 0) {
      return because(errno);
    }
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = fgetxattr(from, name, value.data(), value.size());
    if (got < 0) {
      return because(errno);
    }
    value.resize(static_cast<std::size_t>(got));
    present.resize(value.size() + 1);
    const ssize_t has = fgetxattr(to, name, present.data(), present.size());
    if (has == got && std::memcmp(present.data(), value.data(), value.size()) == 0) {
      continue;
    }
    if (fsetxattr(to, name, value.data(), value.size(), 0) != 0) {
      return because(errno);
    }
  }
  // An access list the folder gives every new file, which the file lacks.
  for (const char* extra : {"system.posix_acl_access"}) {
    if (fgetxattr(from, extra, nullptr, 0) < 0 && fgetxattr(to, extra, nullptr, 0) >= 0 &&
        fremovexattr(to, extra) != 0) {
      return because(errno);
    }
  }
  return done();
}

// The permission bits without setuid, setgid or sticky bits. An ordinary user
// cannot give a file away and a file system may keep no attributes: the new
// file is refused then, so that the answer goes into the file itself.
CallResult takeAttributes(FileHandle file, const FilePlace& target, bool targetExists) {
  const int fd = descriptorOf(file);
  const int folder = descriptorOf(target.folder);
  struct stat original;
  if (!targetExists || fstatat(folder, target.name.c_str(), &original, 0) != 0) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0 ? done() : because(errno);
  }
  struct stat made;
  if (fstat(fd, &made) != 0) {
    return because(errno);
  }
  if ((made.st_uid != original.st_uid || made.st_gid != original.st_gid) &&
      fchown(fd, original.st_uid, original.st_gid) != 0) {
    return because(errno);
  }
  if (fchmod(fd, original.st_mode & 0777) != 0) {
    return because(errno);
  }
  const int host = openat(folder, target.name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (host < 0) {
    return because(errno);
  }
  const CallResult copied = copyExtendedAttributes(host, fd);
  close(host);
  return copied;
}

CallResult writeFromStart(FileHandle file, std::string_view bytes) {
  // A file size limit (ulimit -f) would end the process with SIGXFSZ in the
  // middle of a write; ignored, the write fails with EFBIG like any other.
  [[maybe_unused]] static const auto ignored = signal(SIGXFSZ, SIG_IGN);
  const int fd = descriptorOf(file);
  if (lseek(fd, 0, SEEK_SET) != 0) {
    return because(errno);
  }
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return because(written == 0 ? EIO : errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return done();
}

CallResult cut(FileHandle file, unsigned long long length) {
  return ftruncate(descriptorOf(file), static_cast<off_t>(length)) == 0 ? done() : because(errno);
}

CallResult flush(FileHandle file) {
  return fsync(descriptorOf(file)) == 0 ? done() : because(errno);
}

// Gives the file without a name the name: linkat never replaces a name, so the
// file gets a name of its own first, which the rename then moves. The link by
// the descriptor itself is the quicker (it keeps the moment the file has a
// name short), but only a process that may read any folder may make it; /proc
// names the open file for every other.
int nameUnnamed(int fd, int folder, const std::string& name) {
#ifdef AT_EMPTY_PATH
  if (linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) {
    return 0;
  }
  if (errno != ENOENT && errno != EPERM) {
    return -1;
  }
#endif
  const std::string open = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, open.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW);
}

// A rename replaces a file that others hold open; nothing on POSIX makes it
// wait for another program. A file without a name is named first; that name
// stays until the rename is done or the file is discarded, since a file
// without a name that had one cannot be named again.
CallResult renameOver(NewFile& file, const FilePlace& target) {
  const int folder = descriptorOf(target.folder);
  if (!file.removeByName) {
    const CallResult named = underFreshName(target, file, [&](const std::string& name) {
      return nameUnnamed(descriptorOf(file.handle), folder, name) == 0;
    });
    if (!named.done()) {
      return named;
    }
  }
  if (renameat(folder, file.name.native.c_str(), folder, target.name.c_str()) != 0) {
    return because(errno);
  }
  file.removeByName = false;
  forgetOnSignal();
  return done();
}

void discard(NewFile& file) {
  if (file.removeByName) {
    unlinkat(descriptorOf(file.folder), file.name.native.c_str(), 0);
    forgetOnSignal();
    file.removeByName = false;
  }
  if (file.handle != kNoFile) {
    close(descriptorOf(file.handle));
    file.handle = kNoFile;
  }
}

OpenedFile openInPlace(const FilePlace& target) {
  return openedFile(
      openat(descriptorOf(target.folder), target.name.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK),
      false);
}

sigset_t signalsBeforeHold;

void holdSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : kEndingSignals) {
    sigaddset(&held, signal);
  }
  sigprocmask(SIG_BLOCK, &held, &signalsBeforeHold);
}

void releaseSignals() {
  sigprocmask(SIG_SETMASK, &signalsBeforeHold, nullptr);
}

std::vector<SystemString> namesLikeNewFiles(const FilePlace& target) {
  std::vector<SystemString> names;
  const int fd = openat(descriptorOf(target.folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return names;
  }
  DIR* folder = fdopendir(fd);
  if (folder == nullptr) {
    close(fd);
    return names;
  }
  while (const dirent* entry = readdir(folder)) {
    if (std::string_view(entry->d_name).substr(0, kNewFilePrefix.size()) == kNewFilePrefix) {
      names.emplace_back(entry->d_name);
    }
  }
  closedir(folder);
  return names;
}

// Ours to remove: a regular file of one name, not written for age.
bool isOldLeftover(const struct stat& status, std::chrono::seconds age) {
  return S_ISREG(status.st_mode) && status.st_nlink == 1 &&
         status.st_mtime + age.count() < std::time(nullptr);
}

// The file is first moved to a fresh name of this run's own, which no other
// program knows, and checked there: a file that another program put under
// the old name meanwhile is what was moved, and it is moved back.
void removeIfOlder(const FilePlace& target, const SystemString& name, std::chrono::seconds age) {
  const int folder = descriptorOf(target.folder);
  struct stat before;
  if (fstatat(folder, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0 ||
      !isOldLeftover(before, age)) {
    return;
  }
#ifdef RENAME_NOREPLACE
  const std::string own = newFileName();
  if (renameat2(folder, name.c_str(), folder, own.c_str(), RENAME_NOREPLACE) != 0) {
    return;
  }
  struct stat moved;
  if (fstatat(folder, own.c_str(), &moved, AT_SYMLINK_NOFOLLOW) == 0 &&
      moved.st_dev == before.st_dev && moved.st_ino == before.st_ino && isOldLeftover(moved, age)) {
    unlinkat(folder, own.c_str(), 0);
  } else {
    renameat2(folder, own.c_str(), folder, name.c_str(), RENAME_NOREPLACE);
  }
#else
  unlinkat(folder, name.c_str(), 0);
#endif
}

}  // namespace twin

std::uint64_t freshNameBits() {
  std::random_device random;
  return (std::uint64_t{random()} << 32) | random();
}

}  // namespace diadim
