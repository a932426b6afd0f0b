#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/file_faults.h"
#include "platform/file_replacement.h"
#include "platform/files.h"
#include "platform/system_reason.h"
#include "platform/utf16_win32.h"

namespace diadim {

namespace {

Message reason(DWORD error) {
  return systemReason(error);
}

[[noreturn]] void failOpen(const Text& path, FileRole role, DWORD error) {
  fail(FailureKind::fileCannotBeOpened, MessageId::fileCannotBeRead,
       {nested("file", fileNamed(path, role)), nested("reason", reason(error))});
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
      DeleteFileW(name.c_str());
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

// Creates a file of a name that no other file in the directory has: the path
// with a suffix of the process id, the time and a count of attempts.
HANDLE createNewFile(const std::wstring& path, std::wstring& name) {
  const std::wstring base = path + L".diadim-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(GetTickCount64()) + L"-";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    name = base + std::to_wstring(attempt);
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
      return file;
    }
  }
  return INVALID_HANDLE_VALUE;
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
void writeInPlace(const Text& path, const std::wstring& target, std::string_view answer,
                  std::string_view hostBytes) {
  Handle file;
  if (fileFaultAt(FileStep::openInPlace)) {
    failCannotWrite(path, kInUseReason);
  }
  file.handle = CreateFileW(target.c_str(), GENERIC_WRITE,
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

std::string readWholeFile(const Text& path, FileRole role) {
  const std::wstring name = toUtf16(path);
  if (fileFaultAt(FileStep::openForReading)) {
    failOpen(path, role, ERROR_ACCESS_DENIED);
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
    failOpen(path, role, directory ? ERROR_DIRECTORY : error);
  }
  std::string content;
  LARGE_INTEGER size;
  // On a 32-bit system the size of a file may exceed what a string can hold.
  if (GetFileSizeEx(file.handle, &size) && size.QuadPart > 0 &&
      static_cast<unsigned long long>(size.QuadPart) <= content.max_size()) {
    content.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[65536];
  for (;;) {
    if (fileFaultAt(FileStep::read)) {
      failOpen(path, role, ERROR_READ_FAULT);
    }
    DWORD got = 0;
    if (!ReadFile(file.handle, buffer, sizeof buffer, &got, nullptr)) {
      failOpen(path, role, GetLastError());
    }
    if (got == 0) {
      break;
    }
    content.append(buffer, got);
  }
  return content;
}

void replaceFile(const Text& path, std::string_view bytes,
                 std::optional<std::string_view> hostBytes) {
  const std::wstring target = toUtf16(path);
  const auto cannotCreate = [&](DWORD error) {
    fail(FailureKind::fileCannotBeOpened, MessageId::newFileCannotBeCreated,
         {quotedPath("path", path), nested("reason", reason(error))});
  };
  const auto cannotWrite = [&](DWORD error) { failCannotWrite(path, reason(error)); };

  // A read-only file is one its owner keeps from being written. The system
  // refuses to move over it; this says so also where a file system would not.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    failCannotWrite(path, kReadOnlyReason);
  }

  NewFile newFile;
  Handle file;
  if (fileFaultAt(FileStep::createNewFile)) {
    cannotCreate(ERROR_ACCESS_DENIED);
  }
  std::wstring name;
  file.handle = createNewFile(target, name);
  if (file.handle == INVALID_HANDLE_VALUE) {
    cannotCreate(GetLastError());
  }
  newFile.name = name;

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
      const DWORD error = renameWithPosixSemantics(file.handle, target);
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
    if (MoveFileExW(newFile.name.c_str(), target.c_str(),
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
