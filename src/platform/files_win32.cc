#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "platform/file_faults.h"
#include "platform/file_hints.h"
#include "platform/file_replacement.h"
#include "platform/files.h"
#include "platform/system_reason.h"
#include "platform/utf16_win32.h"

namespace diadim {

namespace {

Message reason(DWORD error) {
  return systemReason(error);
}

[[noreturn]] void failOpen(const SystemPath& path, FileRole role, const Message& why) {
  fail(
      FailureKind::fileCannotBeOpened,
      {MessageId::fileCannotBeRead, {nested("file", fileNamed(path, role)), nested("reason", why)}},
      readFailureHint(path, role, why));
}

// The form in which the system takes a path of any length: at and beyond
// MAX_PATH (less the room a folder keeps for a file's name) the long form
// "\\?\", which takes the path as it stands, so it is made full first.
std::wstring systemForm(const std::wstring& path) {
  if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\?\\", 0) == 0) {
    return path;
  }
  std::wstring full(path.size() + MAX_PATH, L'\0');
  DWORD length =
      GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) {
    return path;
  }
  full.resize(length);
  if (full.rfind(L"\\\\", 0) == 0) {
    return L"\\\\?\\UNC\\" + full.substr(2);
  }
  return L"\\\\?\\" + full;
}

// Whether the path's last part names one of the devices that every folder
// seems to hold (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), also with an
// extension or blanks after it. Opening one could wait for ever.
bool namesADevice(const std::wstring& path) {
  const std::size_t start = path.find_last_of(L"\\/:");
  std::wstring name = path.substr(start == std::wstring::npos ? 0 : start + 1);
  name = name.substr(0, name.find(L'.'));
  while (!name.empty() && name.back() == L' ') {
    name.pop_back();
  }
  for (wchar_t& c : name) {
    if (c >= L'a' && c <= L'z') {
      c = static_cast<wchar_t>(c - L'a' + L'A');
    }
  }
  if (name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"NUL" || name == L"CONIN$" ||
      name == L"CONOUT$") {
    return true;
  }
  return name.size() == 4 && (name.rfind(L"COM", 0) == 0 || name.rfind(L"LPT", 0) == 0) &&
         name[3] >= L'1' && name[3] <= L'9';
}

// Closes the handle when it goes out of scope.
struct Handle {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
    }
  }
};

// The new file of a replacement; removed again unless the move took it over.
struct NewFile {
  std::wstring name;
  bool kept = false;
  ~NewFile() {
    if (!name.empty() && !kept) {
      DeleteFileW(systemForm(name).c_str());
    }
  }
};

bool writeAll(HANDLE file, const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr)) {
      return false;
    }
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

// The directory part of a path, with its last separator; empty for a bare
// name.
std::wstring directoryOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/:");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// Creates a file of a short name that no other file in the directory has,
// open for the rename by its handle and for taking the security of the file it
// replaces; INVALID_HANDLE_VALUE with the last error otherwise.
HANDLE createNewFile(const std::wstring& directory, std::wstring& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string random = newFileName();
    const std::wstring candidate = directory + std::wstring(random.begin(), random.end());
    const HANDLE file =
        CreateFileW(systemForm(candidate).c_str(), GENERIC_WRITE | DELETE | WRITE_DAC, 0, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      name = candidate;
      return file;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) {
      return INVALID_HANDLE_VALUE;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// The causes for which a folder takes no new file, though the file in it may
// still be written: standard users may not create files there, or the disk or
// the folder has no room for one more.
bool folderTakesNoNewFile(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_DISK_FULL || error == ERROR_CANNOT_MAKE ||
         error == ERROR_FILE_EXISTS;
}

// The attributes the answer keeps from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Gives the new file the attributes and the access control list of the file
// it replaces, as a replace in place would keep them; false with the last
// error when the system refuses.
bool takeAttributesAndSecurity(HANDLE file, const std::wstring& target, DWORD attributes) {
  FILE_BASIC_INFO basic{};
  const DWORD kept = attributes & kKeptAttributes;
  basic.FileAttributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
  if (!SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic)) {
    return false;
  }
  // Where the file system keeps no security (FAT) there is none to take.
  DWORD needed = 0;
  GetFileSecurityW(target.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
  if (needed == 0) {
    return true;
  }
  std::vector<std::uint64_t> descriptor((needed + sizeof(std::uint64_t) - 1) /
                                        sizeof(std::uint64_t));
  if (!GetFileSecurityW(target.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed,
                        &needed)) {
    return true;
  }
  return SetKernelObjectSecurity(file, DACL_SECURITY_INFORMATION, descriptor.data()) != 0;
}

// The refusals that another program's handle causes: it shares no delete or
// no writing, or holds a lock on a range.
bool isInUse(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_LOCK_VIOLATION;
}

ReplaceTry refusal(DWORD error) {
  if (isInUse(error)) {
    return {ReplaceOutcome::inUse, kInUseReason};
  }
  return {ReplaceOutcome::failed, reason(error)};
}

// The answers of systems and file systems without the POSIX-semantics rename
// (before Windows 10 1809, FAT and network shares, Wine).
bool isUnsupported(DWORD error) {
  return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
         error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED;
}

// FILE_RENAME_INFO with its flags, written out so that it does not depend on
// the Windows version the headers are set for.
struct RenameInformation {
  DWORD flags;
  HANDLE rootDirectory;
  DWORD fileNameLength;
  WCHAR fileName[1];
};
constexpr FILE_INFO_BY_HANDLE_CLASS kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

// Renames the open file over target, replacing it even while others hold it
// with delete sharing; ERROR_SUCCESS or the system's error.
DWORD renameWithPosixSemantics(HANDLE file, const std::wstring& target) {
  const std::size_t nameBytes = target.size() * sizeof(WCHAR);
  const std::size_t size = offsetof(RenameInformation, fileName) + nameBytes + sizeof(WCHAR);
  std::vector<std::uint64_t> storage((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
  auto* information = reinterpret_cast<RenameInformation*>(storage.data());
  information->flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  information->rootDirectory = nullptr;
  information->fileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(information->fileName, target.c_str(), nameBytes + sizeof(WCHAR));
  if (SetFileInformationByHandle(file, kFileRenameInfoEx, information, static_cast<DWORD>(size))) {
    return ERROR_SUCCESS;
  }
  return GetLastError();
}

// Writes the bytes over the whole file from its start, cuts it at their end and
// flushes it; the reason when that fails. The seam step makes it fail after
// half of the bytes (FileStep::none: never).
std::optional<Message> overwrite(HANDLE file, std::string_view bytes, FileStep seamStep) {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) {
    return reason(GetLastError());
  }
  if (fileFaultAt(seamStep)) {
    writeAll(file, bytes.data(), bytes.size() / 2);
    return reason(ERROR_DISK_FULL);
  }
  if (!writeAll(file, bytes.data(), bytes.size()) || !SetEndOfFile(file) ||
      !FlushFileBuffers(file)) {
    return reason(GetLastError());
  }
  return std::nullopt;
}

// The last way: the answer written into the exchange file itself, opened with
// all sharing beside the program that holds it, and the host's bytes written
// back when that fails.
void writeInPlace(const SystemPath& path, const std::wstring& target, std::string_view answer,
                  std::string_view hostBytes) {
  Handle file;
  if (fileFaultAt(FileStep::openInPlace)) {
    failCannotWrite(path, kInUseReason);
  }
  file.handle = CreateFileW(systemForm(target).c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file.handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    failCannotWrite(path, isInUse(error) ? kInUseReason : reason(error));
  }
  overwriteWithWriteBack(
      path, answer, hostBytes,
      [&](std::string_view bytes) { return overwrite(file.handle, bytes, FileStep::writeInPlace); },
      [&](std::string_view bytes) -> std::optional<Message> {
        if (fileFaultAt(FileStep::writeBack)) {
          return reason(ERROR_IO_DEVICE);
        }
        return overwrite(file.handle, bytes, FileStep::none);
      });
}

}  // namespace

std::string readWholeFile(const SystemPath& path, std::size_t maxBytes, FileRole role) {
  const std::wstring name = systemForm(path.native);
  if (fileFaultAt(FileStep::openForReading)) {
    failOpen(path, role, reason(ERROR_ACCESS_DENIED));
  }
  if (namesADevice(path.native)) {
    failOpen(path, role, kNotAFileReason);
  }
  Handle file;
  file.handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file.handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A directory cannot be opened as a file; say so in the words used for it.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    const bool directory =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    failOpen(path, role, reason(directory ? ERROR_DIRECTORY : error));
  }
  // A pipe or a device opened by another of its names is no file on disk.
  if (GetFileType(file.handle) != FILE_TYPE_DISK) {
    failOpen(path, role, kNotAFileReason);
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.handle, &size)) {
    failOpen(path, role, reason(GetLastError()));
  }
  const auto bytes = static_cast<unsigned long long>(size.QuadPart);
  if (bytes > maxBytes) {
    failOpen(path, role, tooLargeReason(bytes, maxBytes));
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(bytes));
  char buffer[65536];
  for (;;) {
    if (fileFaultAt(FileStep::read)) {
      failOpen(path, role, reason(ERROR_READ_FAULT));
    }
    DWORD got = 0;
    if (!ReadFile(file.handle, buffer, sizeof buffer, &got, nullptr)) {
      failOpen(path, role, reason(GetLastError()));
    }
    if (got == 0) {
      break;
    }
    // A file that grows while it is read is held to the same limit.
    if (content.size() + got > maxBytes) {
      failOpen(path, role, tooLargeReason(content.size() + got, maxBytes));
    }
    content.append(buffer, got);
  }
  return content;
}

void replaceFile(const SystemPath& path, std::string_view bytes,
                 std::optional<std::string_view> hostBytes) {
  const std::wstring& target = path.native;
  const auto cannotCreate = [&](DWORD error) {
    fail(FailureKind::fileCannotBeOpened, MessageId::newFileCannotBeCreated,
         {quotedPath("path", path), nested("reason", reason(error))});
  };
  const auto cannotWrite = [&](DWORD error) { failCannotWrite(path, reason(error)); };

  // A read-only file is one its owner keeps from being written. The system
  // refuses to move over it; this says so also where a file system would not.
  const DWORD attributes = GetFileAttributesW(systemForm(target).c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    failCannotWrite(path, kReadOnlyReason);
  }

  NewFile newFile;
  Handle file;
  if (fileFaultAt(FileStep::createNewFile)) {
    SetLastError(ERROR_ACCESS_DENIED);
  } else {
    file.handle = createNewFile(directoryOf(target), newFile.name);
  }
  if (file.handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (exists && hostBytes && folderTakesNoNewFile(error)) {
      writeInPlace(path, target, bytes, *hostBytes);
      return;
    }
    cannotCreate(error);
  }
  if (exists && !takeAttributesAndSecurity(file.handle, systemForm(target), attributes)) {
    cannotWrite(GetLastError());
  }

  if (fileFaultAt(FileStep::write)) {
    writeAll(file.handle, bytes.data(), bytes.size() / 2);
    cannotWrite(ERROR_DISK_FULL);
  }
  if (!writeAll(file.handle, bytes.data(), bytes.size())) {
    cannotWrite(GetLastError());
  }
  if (fileFaultAt(FileStep::flush)) {
    cannotWrite(ERROR_WRITE_FAULT);
  }
  if (!FlushFileBuffers(file.handle)) {
    cannotWrite(GetLastError());
  }

  // Each try replaces the file in one step: it holds either the host's content
  // or the whole answer. First by the new file's handle with POSIX semantics,
  // which replaces a file that others hold with delete sharing; where the
  // system has no such rename, by a move, for which the new file is closed.
  bool renameByHandle = true;
  const ReplaceTry replaced = replaceWithRetry([&]() -> ReplaceTry {
    if (fileFaultAt(FileStep::renameInUse)) {
      return refusal(ERROR_SHARING_VIOLATION);
    }
    if (fileFaultAt(FileStep::rename)) {
      return refusal(ERROR_IO_DEVICE);
    }
    if (renameByHandle) {
      const DWORD error = renameWithPosixSemantics(file.handle, systemForm(target));
      if (error == ERROR_SUCCESS) {
        newFile.kept = true;
        return {};
      }
      if (!isUnsupported(error)) {
        return refusal(error);
      }
      renameByHandle = false;
      const HANDLE handle = file.handle;
      file.handle = INVALID_HANDLE_VALUE;
      if (!CloseHandle(handle)) {
        return refusal(GetLastError());
      }
    }
    if (MoveFileExW(systemForm(newFile.name).c_str(), systemForm(target).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      newFile.kept = true;
      return {};
    }
    return refusal(GetLastError());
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
