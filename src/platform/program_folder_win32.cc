#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/process.h"
#include "platform/program_folder.h"

namespace diadim {

namespace {

bool isFolder(const SystemPath& path) {
  const DWORD attributes = GetFileAttributesW(path.native.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A name's end compared as Windows compares names, without regard to case.
bool endsWithTxt(const std::wstring& name) {
  return name.size() >= 4 &&
         CompareStringOrdinal(name.c_str() + name.size() - 4, 4, L".txt", 4, TRUE) == CSTR_EQUAL;
}

}  // namespace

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
    buffer.resize(buffer.size() * 2);
  }
  const std::size_t separator = buffer.find_last_of(L"\\/");
  if (separator == std::wstring::npos) {
    return std::nullopt;
  }
  return SystemPath{buffer.substr(0, separator)};
}

std::optional<SystemPath> shippedTableFolder() {
  const std::optional<SystemPath> folder = programFolder();
  if (!folder) {
    return std::nullopt;
  }
  const SystemPath beside = joinPath(*folder, {L"data"});
  if (isFolder(beside)) {
    return beside;
  }
  const std::size_t separator = folder->native.find_last_of(L"\\/");
  if (separator != std::wstring::npos &&
      CompareStringOrdinal(folder->native.c_str() + separator + 1, -1, L"x64", -1, TRUE) ==
          CSTR_EQUAL) {
    const SystemPath above = joinPath({folder->native.substr(0, separator)}, {L"data"});
    if (isFolder(above)) {
      return above;
    }
  }
  return std::nullopt;
}

std::vector<SystemPath> textFilesIn(const SystemPath& folder) {
  std::vector<SystemPath> files;
  WIN32_FIND_DATAW found;
  const HANDLE listing = FindFirstFileW(joinPath(folder, {L"*"}).native.c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) {
    return files;
  }
  do {
    const std::wstring name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && endsWithTxt(name)) {
      files.push_back({name});
    }
  } while (FindNextFileW(listing, &found));
  FindClose(listing);
  std::sort(files.begin(), files.end(),
            [](const SystemPath& a, const SystemPath& b) { return a.native < b.native; });
  return files;
}

}  // namespace diadim
