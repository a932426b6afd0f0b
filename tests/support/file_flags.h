#pragma once

// The flags chattr sets (append-only, immutable), for tests that make a
// folder or a file keep its names for real.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace diadim::testing {

// Sets or clears a file's or folder's flag; false where this user or the file
// system cannot.
inline bool setFileFlag(const std::filesystem::path& path, int flag, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  int flags = 0;
  bool set = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | flag : flags & ~flag;
  set = set && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) {
    close(fd);
  }
  return set;
}

}  // namespace diadim::testing
