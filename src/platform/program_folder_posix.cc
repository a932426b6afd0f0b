#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/process.h"
#include "platform/program_folder.h"

namespace diadim {

namespace {

bool isFolder(const SystemPath& path) {
  struct stat status;
  return stat(path.native.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool endsWith(const std::string& name, const std::string& end) {
  return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::optional<SystemPath> programFolder() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      return std::nullopt;
    }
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
  return SystemPath{buffer.substr(0, std::max<std::size_t>(slash, 1))};
}

std::optional<SystemPath> shippedTableFolder() {
  const std::optional<SystemPath> folder = programFolder();
  if (!folder) {
    return std::nullopt;
  }
  const SystemPath beside = joinPath(*folder, {"data"});
  if (isFolder(beside)) {
    return beside;
  }
  const std::size_t slash = folder->native.rfind('/');
  if (slash != std::string::npos && folder->native.substr(slash + 1) == "x64") {
    const SystemPath above =
        joinPath({folder->native.substr(0, std::max<std::size_t>(slash, 1))}, {"data"});
    if (isFolder(above)) {
      return above;
    }
  }
  return std::nullopt;
}

std::vector<SystemPath> textFilesIn(const SystemPath& folder) {
  std::vector<SystemPath> files;
  DIR* const listing = opendir(folder.native.c_str());
  if (listing == nullptr) {
    return files;
  }
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (endsWith(name, ".txt") && !isFolder(joinPath(folder, {name}))) {
      files.push_back({name});
    }
  }
  closedir(listing);
  std::sort(files.begin(), files.end(),
            [](const SystemPath& a, const SystemPath& b) { return a.native < b.native; });
  return files;
}

}  // namespace diadim
