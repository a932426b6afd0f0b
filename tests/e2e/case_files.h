#pragma once

// The files of an end-to-end case, as the runner and the holder lay them out
// and compare them: each file's name with its bytes.
//   before/   files of the working directory before the run
//   shipped   names of tables diadim ships (in data/), one a line, laid beside
//             before/'s files, so that a case need hold no copy of them
//   after/    the files the run changes or makes; every other file is expected
//             as it was before the run

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#ifndef DIADIM_SHIPPED_DIRECTORY
#error "DIADIM_SHIPPED_DIRECTORY names the folder of the shipped tables"
#endif

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry of the folder by name; an entry that is no regular file stands
// as "<not a file>", and a missing folder has no files. So has a drive's empty
// root: it holds not even "." and "..", and Windows fails its listing as if
// the folder were missing.
inline std::map<std::string, std::string> filesIn(const std::filesystem::path& directory) {
  std::map<std::string, std::string> files;
  std::error_code unlisted;
  for (std::filesystem::directory_iterator entry(directory, unlisted), end;
       !unlisted && entry != end; entry.increment(unlisted)) {
    files[entry->path().filename().string()] =
        entry->is_regular_file() ? readBytes(entry->path()) : "<not a file>";
  }
  return files;
}

inline std::map<std::string, std::string> filesBefore(const std::filesystem::path& caseDirectory) {
  auto files = filesIn(caseDirectory / "before");
  std::istringstream names(readBytes(caseDirectory / "shipped"));
  std::string name;
  while (std::getline(names, name)) {
    if (!name.empty() && name.back() == '\r') {
      name.pop_back();
    }
    if (!name.empty()) {
      const auto table = std::filesystem::path(DIADIM_SHIPPED_DIRECTORY) / name;
      if (!std::filesystem::is_regular_file(table)) {
        std::cerr << caseDirectory.string() << "/shipped: " << table.string()
                  << " is not shipped\n";
        std::exit(2);
      }
      files[name] = readBytes(table);
    }
  }
  return files;
}

inline std::map<std::string, std::string> filesAfter(const std::filesystem::path& caseDirectory) {
  auto files = filesBefore(caseDirectory);
  for (auto& [name, bytes] : filesIn(caseDirectory / "after")) {
    files[name] = std::move(bytes);
  }
  return files;
}
