#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "platform/files_system.h"
#include "platform/system_reason.h"

namespace diadim {

namespace {

int descriptorOf(FileHandle file) {
  return static_cast<int>(file);
}

CallResult done() {
  return {};
}

CallResult because(int error) {
  CallOutcome outcome = CallOutcome::failed;
  switch (error) {
    case EBUSY:
    case ETXTBSY:
      outcome = CallOutcome::inUse;
      break;
    // No room on the disk, in the quota or for one more name in the folder.
    case ENOSPC:
    case EDQUOT:
    case EMLINK:
    case EEXIST:
      outcome = CallOutcome::noRoom;
      break;
    // A folder the user may not write, a sticky folder's file of another user.
    case EACCES:
    case EPERM:
      outcome = CallOutcome::refused;
      break;
    default:
      break;
  }
  return {outcome, systemReason(static_cast<unsigned long>(error))};
}

// The directory part of a path, with its last "/"; empty for a bare name.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// ---- A named new file, removed when TERM, INT or HUP ends the run.

// Where the file system takes no file without a name, the new file has one
// while it is written; and a file without a name gets one for the moment of
// its rename. The name is kept here, for the signal handler, which removes it
// before the process ends with the same signal. The handler only reads it.
char namedNewFile[PATH_MAX];
volatile sig_atomic_t hasNamedNewFile = 0;
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void removeNamedNewFileAndEnd(int signal) {
  if (hasNamedNewFile) {
    unlink(namedNewFile);
  }
  // The handler is reset and the signal not blocked in it: it ends the process.
  raise(signal);
}

// A signal that the process ignores (nohup) stays ignored.
void catchEndingSignals() {
  static bool caught = false;
  if (caught) {
    return;
  }
  caught = true;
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
void removeOnSignal(const std::string& name) {
  hasNamedNewFile = 0;
  if (name.size() >= sizeof namedNewFile) {
    return;
  }
  catchEndingSignals();
  std::memcpy(namedNewFile, name.c_str(), name.size() + 1);
  hasNamedNewFile = 1;
}

void forgetOnSignal() {
  hasNamedNewFile = 0;
}

// ---- Reading

OpenedFile openForReading(const SystemPath& path) {
  // Opened without waiting: a FIFO would wait for a writer and a terminal for
  // its line. Only a regular file is read.
  const int fd = open(path.native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return {because(errno)};
  }
  struct stat status;
  CallResult refusal;
  if (fstat(fd, &status) != 0) {
    refusal = because(errno);
  } else if (S_ISDIR(status.st_mode)) {
    refusal = because(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    refusal = {CallOutcome::failed, kNotAFileReason};
  } else {
    return {done(), fd, static_cast<unsigned long long>(status.st_size)};
  }
  close(fd);
  return {refusal};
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

// ---- Replacing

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

FileStatus statusOf(const SystemPath& path) {
  FileStatus status;
  status.target = {targetOf(path.native)};
  const char* target = status.target.native.c_str();
  // Root may write it, as it could overwrite it.
  status.readOnly =
      faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
  struct stat file;
  if (stat(target, &file) == 0) {
    status.exists = true;
    status.links = static_cast<unsigned long>(file.st_nlink);
  }
  return status;
}

// Whether a file without a name can be given one: through /proc.
bool unnamedFilesCanBeNamed() {
  static const bool procMounted = access("/proc/self/fd", X_OK) == 0;
  return procMounted;
}

// A new file of a short name, readable and writable only by its owner until it
// takes the file's bits.
CallResult createNamedNewFile(const SystemPath& target, NewFile& file) {
  const std::string directory = directoryOf(target.native);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = directory + newFileName();
    removeOnSignal(candidate);
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      file = {fd, {candidate}, true};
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

CallResult createNewFile(const SystemPath& target, NewFile& file) {
#ifdef O_TMPFILE
  // A file without a name until it is whole: nothing of it outlives the run,
  // however the run ends. File systems without such files (vfat, network file
  // systems) refuse the flag.
  if (unnamedFilesCanBeNamed()) {
    const std::string directory = directoryOf(target.native);
    const int fd =
        open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      file.handle = fd;
      return done();
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      return because(errno);
    }
  }
#endif
  return createNamedNewFile(target, file);
}

// The answer stays the host's: the owner and group where the process may set
// them (an ordinary user cannot give a file away, root can), and the permission
// bits, without setuid, setgid or sticky bits. A new file gets the usual bits.
CallResult takeAttributes(FileHandle file, const SystemPath& target, bool targetExists) {
  const int fd = descriptorOf(file);
  struct stat original;
  if (!targetExists || stat(target.native.c_str(), &original) != 0) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0 ? done() : because(errno);
  }
  if (fchown(fd, original.st_uid, original.st_gid) != 0) {
    // The group alone, where the user belongs to it.
    [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), original.st_gid);
  }
  return fchmod(fd, original.st_mode & 0777) == 0 ? done() : because(errno);
}

CallResult writeFromStart(FileHandle file, std::string_view bytes) {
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
int nameUnnamed(int fd, const std::string& name) {
#ifdef AT_EMPTY_PATH
  if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
    return 0;
  }
  if (errno != ENOENT && errno != EPERM) {
    return -1;
  }
#endif
  const std::string open = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, open.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
}

// A rename replaces a file that others hold open; only a file the system
// keeps busy refuses it, and that is tried again as on Windows.
CallResult renameOver(NewFile& file, const SystemPath& target) {
  if (file.removeByName) {
    if (rename(file.name.native.c_str(), target.native.c_str()) != 0) {
      return because(errno);
    }
    file.removeByName = false;
    forgetOnSignal();
    return done();
  }
  // The only moment the new file has a name: from the link to the rename, two
  // calls, also when the rename is refused (the name goes again).
  const std::string directory = directoryOf(target.native);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = directory + newFileName();
    removeOnSignal(name);
    if (nameUnnamed(descriptorOf(file.handle), name) != 0) {
      const int error = errno;
      forgetOnSignal();
      if (error == EEXIST) {
        continue;
      }
      return because(error);
    }
    if (rename(name.c_str(), target.native.c_str()) == 0) {
      forgetOnSignal();
      return done();
    }
    const int error = errno;
    unlink(name.c_str());
    forgetOnSignal();
    return because(error);
  }
  return because(EEXIST);
}

void discard(NewFile& file) {
  if (file.removeByName) {
    unlink(file.name.native.c_str());
    forgetOnSignal();
    file.removeByName = false;
  }
  if (file.handle != kNoFile) {
    close(descriptorOf(file.handle));
    file.handle = kNoFile;
  }
}

OpenedFile openInPlace(const SystemPath& target) {
  const int fd = open(target.native.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return {because(errno)};
  }
  struct stat status;
  if (fstat(fd, &status) != 0) {
    const CallResult refusal = because(errno);
    close(fd);
    return {refusal};
  }
  return {done(), fd, static_cast<unsigned long long>(status.st_size)};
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

std::vector<SystemString> namesLikeNewFiles(const SystemPath& target) {
  std::vector<SystemString> names;
  const std::string directory = directoryOf(target.native);
  DIR* folder = opendir(directory.empty() ? "." : directory.c_str());
  if (folder == nullptr) {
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

void removeIfOlder(const SystemPath& target, const SystemString& name, std::chrono::seconds age) {
  const std::string path = directoryOf(target.native) + name;
  struct stat status;
  if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_mtime + age.count() < std::time(nullptr)) {
    unlink(path.c_str());
  }
}

void pause(std::chrono::milliseconds length) {
  std::this_thread::sleep_for(length);
}

}  // namespace

const FileSystem& systemFiles() {
  static const FileSystem files{
      .openForReading = openForReading,
      .read = readSome,
      .close = closeFile,
      .status = statusOf,
      .createNewFile = createNewFile,
      .takeAttributes = takeAttributes,
      .write = writeFromStart,
      .cut = cut,
      .flush = flush,
      .rename = renameOver,
      .discard = discard,
      .openInPlace = openInPlace,
      .holdSignals = holdSignals,
      .releaseSignals = releaseSignals,
      .namesLikeNewFiles = namesLikeNewFiles,
      .removeIfOlder = removeIfOlder,
      .pause = pause,
  };
  return files;
}

const FileSystem& systemFilesWithNamedNewFiles() {
  static const FileSystem files = [] {
    FileSystem named = systemFiles();
    named.createNewFile = createNamedNewFile;
    return named;
  }();
  return files;
}

}  // namespace diadim
