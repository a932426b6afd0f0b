/*
 * Locates the shipped fit tables and fitgen, starting from the folder of the running program and
 * testing on disk for data. Nothing is cached, so each call looks again. An unknown program folder
 * travels up as an empty optional, which fitgenProgram turns into the bare file name.
 */
#include "platform/program_folder.h"

#include <algorithm>
#include <string_view>

#include "platform/current_directory.h"

namespace diadim {

namespace {

// A name of ASCII characters in the system's form.
SystemString systemName(std::string_view name) {
  // Converting char by char holds for ASCII only, whose codes are the same in UTF-16.
  return SystemString(name.begin(), name.end());
}

// The folder that holds data and fitgen: the program's own, or the one above
// x64 for the 64-bit program.
std::optional<SystemPath> installationFolder() {
  const std::optional<SystemPath> folder = programFolder();
  if (!folder) {
    return std::nullopt;
  }
  const SystemString data = systemName("data");
  if (isFolder(joinPath(*folder, {data}))) {
    return folder;
  }
  const SystemString& path = folder->native;
  const std::size_t separator = path.find_last_of(SystemString{kPathSeparator, SystemChar('/')});
  // The last name has three characters: in "C:\diadim\x64" the separator is at 9 and the size is
  // 13.
  if (separator != SystemString::npos && path.size() - separator == 4) {
    const auto lower = [](SystemChar c) { return c >= 'A' && c <= 'Z' ? SystemChar(c + 32) : c; };
    const bool x64 = lower(path[separator + 1]) == 'x' && path[separator + 2] == '6' &&
                     path[separator + 3] == '4';
    // At least one character stays, so that "/x64" gives the root "/" and not an empty path.
    const SystemPath above{path.substr(0, std::max<std::size_t>(separator, 1))};
    if (x64 && isFolder(joinPath(above, {data}))) {
      return above;
    }
  }
  // Reached without data in either place; fitgenProgram still uses this folder, while
  // shippedTableFolder tests for data itself.
  return folder;
}

}  // namespace

std::optional<SystemPath> shippedTableFolder() {
  const std::optional<SystemPath> folder = installationFolder();
  if (!folder) {
    return std::nullopt;
  }
  SystemPath data = joinPath(*folder, {systemName("data")});
  return isFolder(data) ? std::optional<SystemPath>(std::move(data)) : std::nullopt;
}

Text fitgenProgram() {
  const std::optional<SystemPath> folder = installationFolder();
  const SystemPath name{systemName(kFitgenFileName)};
  return shownPath(folder ? joinPath(*folder, name) : name);
}

}  // namespace diadim
