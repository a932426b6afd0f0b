#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "base/failure.h"
#include "platform/file_faults.h"
#include "platform/file_hints.h"
#include "platform/file_replacement.h"
#include "platform/files.h"
#include "platform/system_reason.h"

namespace diadim {

namespace {

Message reason(int error) {
  return systemReason(static_cast<unsigned long>(error));
}

[[noreturn]] void failOpen(const SystemPath& path, FileRole role, const Message& why) {
  fail(
      FailureKind::fileCannotBeOpened,
      {MessageId::fileCannotBeRead, {nested("file", fileNamed(path, role)), nested("reason", why)}},
      readFailureHint(path, role, why));
}

[[noreturn]] void failCreate(const SystemPath& path, int error) {
  fail(FailureKind::fileCannotBeOpened, MessageId::newFileCannotBeCreated,
       {quotedPath("path", path), nested("reason", reason(error))});
}

// Closes the descriptor when it goes out of scope, unless released.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) {
      close(fd);
    }
  }
};

// The new file of a replacement; removed again unless the rename took it over.
// Also when a failure unwinds the stack through the replacement.
struct NewFile {
  std::string name;
  bool kept = false;
  ~NewFile() {
    if (!name.empty() && !kept) {
      unlink(name.c_str());
    }
  }
};

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      if (written == 0) {
        errno = EIO;
      }
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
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

// The directory part of a path, with its last "/"; empty for a bare name.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a new file of a short name in the directory, readable and writable
// only by its owner until it takes the file's bits; -1 with errno otherwise.
int createNewFile(const std::string& directory, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = directory + newFileName();
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      name = candidate;
      return fd;
    }
    if (errno != EEXIST) {
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

// The causes for which a folder takes no new file, though the file in it may
// still be written: no write permission on the folder, no room for a name.
bool folderTakesNoNewFile(int error) {
  return error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT ||
         error == EEXIST || error == EMLINK;
}

// Writes the bytes over the whole file from its start, cuts it at their end and
// flushes it; the reason when that fails. The seam step makes it fail after half
// of the bytes (FileStep::none: never).
std::optional<Message> overwrite(int fd, std::string_view bytes, FileStep seamStep) {
  if (lseek(fd, 0, SEEK_SET) != 0) {
    return reason(errno);
  }
  if (fileFaultAt(seamStep)) {
    writeAll(fd, bytes.data(), bytes.size() / 2);
    return reason(ENOSPC);
  }
  if (!writeAll(fd, bytes.data(), bytes.size()) ||
      ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || fsync(fd) != 0) {
    return reason(errno);
  }
  return std::nullopt;
}

// The last way: the answer written into the exchange file itself, with the
// host's bytes written back when that fails.
void writeInPlace(const SystemPath& path, const std::string& target, std::string_view answer,
                  std::string_view hostBytes) {
  Descriptor file;
  if (fileFaultAt(FileStep::openInPlace)) {
    failCannotWrite(path, kInUseReason);
  }
  file.fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (file.fd < 0) {
    failCannotWrite(path, reason(errno));
  }
  overwriteWithWriteBack(
      path, answer, hostBytes,
      [&](std::string_view bytes) { return overwrite(file.fd, bytes, FileStep::writeInPlace); },
      [&](std::string_view bytes) -> std::optional<Message> {
        if (fileFaultAt(FileStep::writeBack)) {
          return reason(EIO);
        }
        return overwrite(file.fd, bytes, FileStep::none);
      });
}

// The answer stays the host's: the owner and group where the process may set
// them (an ordinary user cannot give a file away, root can), and the permission
// bits, without setuid, setgid or sticky bits. A new file gets the usual bits.
void takeOwnerAndBits(const SystemPath& path, int fd, const struct stat* original) {
  if (original == nullptr) {
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) {
      failCannotWrite(path, reason(errno));
    }
    return;
  }
  if (fchown(fd, original->st_uid, original->st_gid) != 0) {
    // The group alone, where the user belongs to it.
    [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), original->st_gid);
  }
  if (fchmod(fd, original->st_mode & 0777) != 0) {
    failCannotWrite(path, reason(errno));
  }
}

}  // namespace

std::string readWholeFile(const SystemPath& path, std::size_t maxBytes, FileRole role) {
  Descriptor file;
  if (fileFaultAt(FileStep::openForReading)) {
    failOpen(path, role, reason(EACCES));
  }
  // Opened without waiting: a FIFO would wait for a writer and a terminal for
  // its line. Only a regular file is read.
  file.fd = open(path.native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (file.fd < 0) {
    failOpen(path, role, reason(errno));
  }
  struct stat status;
  if (fstat(file.fd, &status) != 0) {
    failOpen(path, role, reason(errno));
  }
  if (S_ISDIR(status.st_mode)) {
    failOpen(path, role, reason(EISDIR));
  }
  if (!S_ISREG(status.st_mode)) {
    failOpen(path, role, kNotAFileReason);
  }
  const auto size = static_cast<unsigned long long>(status.st_size);
  if (size > maxBytes) {
    failOpen(path, role, tooLargeReason(size, maxBytes));
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  for (;;) {
    if (fileFaultAt(FileStep::read)) {
      failOpen(path, role, reason(EIO));
    }
    const ssize_t got = read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      failOpen(path, role, reason(errno));
    }
    if (got == 0) {
      break;
    }
    // A file that grows while it is read is held to the same limit.
    if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
      failOpen(path, role,
               tooLargeReason(content.size() + static_cast<std::size_t>(got), maxBytes));
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

void replaceFile(const SystemPath& path, std::string_view bytes,
                 std::optional<std::string_view> hostBytes) {
  const std::string target = targetOf(path.native);
  const auto cannotWrite = [&](int error) { failCannotWrite(path, reason(error)); };

  // A file the user may not write stays as it is, as an overwrite would leave
  // it; the rename alone would replace it, since it asks only for the folder.
  // Root may write it, as it could overwrite it.
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EROFS)) {
    failCannotWrite(path, kReadOnlyReason);
  }
  struct stat original;
  const bool exists = stat(target.c_str(), &original) == 0;

  NewFile newFile;
  Descriptor file;
  if (fileFaultAt(FileStep::createNewFile)) {
    errno = EACCES;
  } else {
    file.fd = createNewFile(directoryOf(target), newFile.name);
  }
  if (file.fd < 0) {
    const int error = errno;
    if (exists && hostBytes && folderTakesNoNewFile(error)) {
      writeInPlace(path, target, bytes, *hostBytes);
      return;
    }
    failCreate(path, error);
  }
  takeOwnerAndBits(path, file.fd, exists ? &original : nullptr);

  if (fileFaultAt(FileStep::write)) {
    writeAll(file.fd, bytes.data(), bytes.size() / 2);
    cannotWrite(ENOSPC);
  }
  if (!writeAll(file.fd, bytes.data(), bytes.size())) {
    cannotWrite(errno);
  }
  // The answer is on the disk before it takes the exchange file's name, so
  // that even a machine that stops right after the rename shows the host's
  // content or the whole answer, never an empty or partly written file.
  if (fileFaultAt(FileStep::flush)) {
    cannotWrite(EIO);
  }
  if (fsync(file.fd) != 0) {
    cannotWrite(errno);
  }
  const int fd = file.fd;
  file.fd = -1;
  if (close(fd) != 0) {
    cannotWrite(errno);
  }

  // A rename replaces a file that others hold open; only a file the system
  // keeps busy refuses it, and that is tried again as on Windows.
  const ReplaceTry replaced = replaceWithRetry([&]() -> ReplaceTry {
    if (fileFaultAt(FileStep::renameInUse)) {
      return {ReplaceOutcome::inUse, kInUseReason};
    }
    if (fileFaultAt(FileStep::rename)) {
      return {ReplaceOutcome::failed, reason(EIO)};
    }
    if (rename(newFile.name.c_str(), target.c_str()) == 0) {
      newFile.kept = true;
      return {};
    }
    const int error = errno;
    if (error == EBUSY || error == ETXTBSY) {
      return {ReplaceOutcome::inUse, kInUseReason};
    }
    return {ReplaceOutcome::failed, reason(error)};
  });
  if (replaced.outcome == ReplaceOutcome::done) {
    return;
  }
  if (replaced.outcome == ReplaceOutcome::failed || !hostBytes) {
    failCannotWrite(path, replaced.reason);
  }
  writeInPlace(path, target, bytes, *hostBytes);
}

}  // namespace diadim
