/*
 * Answers the folder queries with stat and the link /proc/self/exe, which names the running
 * program's file on Linux; where it cannot be read, the folder is unknown.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/program_folder.h"

namespace diadim {

const char* const kFitgenFileName = "fitgen";

bool isFolder(const SystemPath& path) {
  struct stat status;
  return stat(path.native.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<SystemPath> programFolder() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      return std::nullopt;
    }
    // readlink cuts a long target without an error and adds no null, so a full buffer means
    // another try with twice the size.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  const std::size_t slash = buffer.rfind('/');
  if (slash == std::string::npos) {
    return std::nullopt;
  }
  // A program directly in the root has its slash at 0; one character is kept to give "/".
  return SystemPath{buffer.substr(0, std::max<std::size_t>(slash, 1))};
}

}  // namespace diadim
