#pragma once

// The files of an end-to-end case's folder, as the runner and the holder
// compare them: each file's name with its bytes.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry of the folder by name; an entry that is no regular file stands
// as "<not a file>", and a missing folder has no files.
inline std::map<std::string, std::string> filesIn(const std::filesystem::path& directory) {
  std::map<std::string, std::string> files;
  if (std::filesystem::exists(directory)) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      files[entry.path().filename().string()] =
          entry.is_regular_file() ? readBytes(entry.path()) : "<not a file>";
    }
  }
  return files;
}
