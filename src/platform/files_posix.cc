#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/file_faults.h"
#include "platform/file_replacement.h"
#include "platform/files.h"
#include "platform/system_reason.h"

namespace diadim {

namespace {

Message reason(int error) {
  return systemReason(static_cast<unsigned long>(error));
}

[[noreturn]] void failOpen(const Text& path, FileRole role, int error) {
  fail(FailureKind::fileCannotBeOpened, MessageId::fileCannotBeRead,
       {nested("file", fileNamed(path, role)), nested("reason", reason(error))});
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
void writeInPlace(const Text& path, const std::string& target, std::string_view answer,
                  std::string_view hostBytes) {
  Descriptor file;
  if (fileFaultAt(FileStep::openInPlace)) {
    failCannotWrite(path, kInUseReason);
  }
  file.fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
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

}  // namespace

std::string readWholeFile(const Text& path, FileRole role) {
  const std::string name = encodeCodePage(path);
  Descriptor file;
  if (fileFaultAt(FileStep::openForReading)) {
    failOpen(path, role, EACCES);
  }
  file.fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) {
    failOpen(path, role, errno);
  }
  struct stat status;
  if (fstat(file.fd, &status) != 0) {
    failOpen(path, role, errno);
  }
  if (S_ISDIR(status.st_mode)) {
    failOpen(path, role, EISDIR);
  }
  std::string content;
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    content.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[65536];
  for (;;) {
    if (fileFaultAt(FileStep::read)) {
      failOpen(path, role, EIO);
    }
    const ssize_t got = read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      failOpen(path, role, errno);
    }
    if (got == 0) {
      break;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

void replaceFile(const Text& path, std::string_view bytes,
                 std::optional<std::string_view> hostBytes) {
  const std::string target = targetOf(encodeCodePage(path));
  const auto cannotWrite = [&](int error) { failCannotWrite(path, reason(error)); };

  // A file the user may not write stays as it is, as an overwrite would leave
  // it; the rename alone would replace it, since it asks only for the folder.
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EROFS)) {
    failCannotWrite(path, kReadOnlyReason);
  }

  NewFile newFile;
  Descriptor file;
  std::string pattern = target + ".diadim-XXXXXX";
  if (fileFaultAt(FileStep::createNewFile)) {
    fail(FailureKind::fileCannotBeOpened, MessageId::newFileCannotBeCreated,
         {quotedPath("path", path), nested("reason", reason(EACCES))});
  }
  file.fd = mkstemp(pattern.data());
  if (file.fd < 0) {
    fail(FailureKind::fileCannotBeOpened, MessageId::newFileCannotBeCreated,
         {quotedPath("path", path), nested("reason", reason(errno))});
  }
  newFile.name = pattern;

  // The answer keeps the permission bits of the file it replaces; a file that
  // did not exist gets those of any new file (mkstemp's are owner-only).
  struct stat original;
  if (stat(target.c_str(), &original) == 0) {
    fchmod(file.fd, original.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(file.fd, 0666 & ~mask);
  }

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
