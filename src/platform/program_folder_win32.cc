/*
 * Answers the folder queries from file attributes and the running module's file name, both through
 * the UTF-16 calls.
 */
#include <windows.h>

#include <string>

#include "platform/program_folder.h"

namespace diadim {

const char* const kFitgenFileName = "fitgen.exe";

bool isFolder(const SystemPath& path) {
  const DWORD attributes = GetFileAttributesW(path.native.c_str());
  // The failure value has every bit set, the directory bit too, so it must be ruled out first.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<SystemPath> programFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      return std::nullopt;
    }
    // A name that fills the buffer may have been cut.
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    // For a cut name the call returns no needed length, so the size is doubled: 260, 520, 1040.
    buffer.resize(buffer.size() * 2);
  }
  const std::size_t separator = buffer.find_last_of(L"\\/");
  if (separator == std::wstring::npos) {
    return std::nullopt;
  }
  return SystemPath{buffer.substr(0, separator)};
}

}  // namespace diadim
