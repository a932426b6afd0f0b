#include <windows.h>

#include <string>

#include "platform/code_page.h"
#include "platform/failure.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "platform/utf16_win32.h"

namespace diadim {

namespace {

// The reason in the words the POSIX build uses for the same cause, so that a
// report reads alike on both systems; the system's own message otherwise.
Message reason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return {MessageId::reasonNoSuchFile};
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return {MessageId::reasonPermissionDenied};
    case ERROR_DIRECTORY:
      return {MessageId::reasonIsADirectory};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return {MessageId::reasonDiskFull};
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
      return {MessageId::reasonInputOutput};
    case ERROR_FILENAME_EXCED_RANGE:
      return {MessageId::reasonNameTooLong};
    case ERROR_INVALID_NAME:
      return {MessageId::reasonInvalidName};
    default:
      break;
  }
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(message, length) : std::wstring();
  LocalFree(message);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  if (text.empty()) {
    return {MessageId::reasonUnknown, {integer("code", static_cast<long long>(error))}};
  }
  return {MessageId::reasonOfSystemWithCode,
          {plain("words", fromUtf16(text)), integer("code", static_cast<long long>(error))}};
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
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
      return file;
    }
  }
  return INVALID_HANDLE_VALUE;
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
  if (GetFileSizeEx(file.handle, &size) && size.QuadPart > 0) {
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

void replaceFile(const Text& path, std::string_view bytes) {
  const std::wstring target = toUtf16(path);
  const auto cannotCreate = [&](DWORD error) {
    fail(FailureKind::fileCannotBeOpened, MessageId::newFileCannotBeCreated,
         {quotedPath("path", path), nested("reason", reason(error))});
  };
  const auto cannotWrite = [&](DWORD error) {
    fail(FailureKind::fileCannotBeWritten, MessageId::answerCannotBeWritten,
         {quotedPath("path", path), nested("reason", reason(error))});
  };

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
  const HANDLE handle = file.handle;
  file.handle = INVALID_HANDLE_VALUE;
  if (!CloseHandle(handle)) {
    cannotWrite(GetLastError());
  }
  if (fileFaultAt(FileStep::rename)) {
    cannotWrite(ERROR_ACCESS_DENIED);
  }
  // A read-only file is one its owner keeps from being written. The system
  // refuses to move over it; this says so also where a file system would not.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    cannotWrite(ERROR_ACCESS_DENIED);
  }
  // A move within the directory replaces the file in one step: it holds either
  // the host's content or the whole answer. It is done before the call returns.
  if (!MoveFileExW(newFile.name.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    cannotWrite(GetLastError());
  }
  newFile.kept = true;
}

}  // namespace diadim
