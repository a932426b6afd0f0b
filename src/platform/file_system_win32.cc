#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/system_reason.h"
#include "platform/utf16_win32.h"

namespace diadim {

namespace twin {

HANDLE handleOf(FileHandle file) {
  return reinterpret_cast<HANDLE>(file);
}

FileHandle asFileHandle(HANDLE handle) {
  return reinterpret_cast<FileHandle>(handle);
}

CallResult becauseOfLastError() {
  return because(GetLastError());
}

// The system's own calls for a file's facts and an object's security.
using NtStatus = LONG;
constexpr NtStatus kBufferTooSmall = static_cast<NtStatus>(0xC0000023L);
struct IoStatus {
  NtStatus status;
  ULONG_PTR information;
};
using QueryFile = NtStatus(WINAPI*)(HANDLE, IoStatus*, PVOID, ULONG, int);
constexpr int kFileInternalInformation = 6;
using QuerySecurity = NtStatus(WINAPI*)(HANDLE, SECURITY_INFORMATION, PSECURITY_DESCRIPTOR, ULONG,
                                        PULONG);
using SetSecurity = NtStatus(WINAPI*)(HANDLE, SECURITY_INFORMATION, PSECURITY_DESCRIPTOR);
using StatusToError = ULONG(WINAPI*)(NtStatus);
struct UnicodeString {
  USHORT length;
  USHORT maximumLength;
  PWSTR buffer;
};
struct FileNamesInformation {
  ULONG nextEntryOffset;
  ULONG fileIndex;
  ULONG fileNameLength;
  WCHAR fileName[1];
};
constexpr int kFileNamesInformation = 12;
using QueryDirectory = NtStatus(WINAPI*)(HANDLE, HANDLE, PVOID, PVOID, IoStatus*, PVOID, ULONG, int,
                                         BOOLEAN, UnicodeString*, BOOLEAN);

// A function of ntdll, which every process has loaded from its start (the
// libraries built on it, the security library among them, would be loaded at
// every start); null where the system has none of the name.
template <typename Function>
Function ntdllFunction(const char* name) {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  // Through a function type without parameters, which any function pointer
  // may be cast to and from without a warning.
  return ntdll == nullptr ? nullptr
                          : reinterpret_cast<Function>(
                                reinterpret_cast<void (*)()>(GetProcAddress(ntdll, name)));
}

// Looked up before main, as systemFiles is made, and not at their first use.
const auto queryFile = ntdllFunction<QueryFile>("NtQueryInformationFile");
const auto querySecurity = ntdllFunction<QuerySecurity>("NtQuerySecurityObject");
const auto setSecurity = ntdllFunction<SetSecurity>("NtSetSecurityObject");
const auto statusToError = ntdllFunction<StatusToError>("RtlNtStatusToDosError");
const auto queryDirectory = ntdllFunction<QueryDirectory>("NtQueryDirectoryFile");

// The whole path the system makes of a path; empty when it cannot.
std::wstring fullPathOf(const std::wstring& path) {
  std::wstring full(path.size() + MAX_PATH, L'\0');
  const DWORD length =
      GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(length < full.size() ? length : 0);
  return full;
}

// The form in which the system takes a path of any length: at and beyond
// MAX_PATH (less the room a folder keeps for a file's name) the long form
// "\\?\", which takes the path as it stands, so it is made full first.
std::wstring systemForm(const std::wstring& path) {
  if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\?\\", 0) == 0) {
    return path;
  }
  const std::wstring full = fullPathOf(path);
  if (full.empty()) {
    return path;
  }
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

// Whether two whole paths name the same, as the file system compares names.
bool sameName(const std::wstring& one, const std::wstring& other) {
  return CompareStringOrdinal(one.c_str(), static_cast<int>(one.size()), other.c_str(),
                              static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

// Opened beside any program that reads, writes or removes the file.
HANDLE openShared(const std::wstring& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return CreateFileW(systemForm(path).c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     flags, nullptr);
}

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

struct FileFacts {
  FileIdentity identity;
  DWORD attributes = 0;
  unsigned long links = 1;
};

// The facts from the handle alone, without the volume's serial number, which
// the system (Wine's mount manager, in another process) is asked for at a cost
// beyond the whole file job; the file's folder is held, so a file found there
// again is on the volume that was read.
bool factsOf(HANDLE file, FileFacts& facts) {
  FILE_BASIC_INFO basic;
  FILE_STANDARD_INFO standard;
  LARGE_INTEGER index{};
  IoStatus io{};
  if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) ||
      !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) ||
      (queryFile != nullptr &&
       queryFile(file, &io, &index, sizeof index, kFileInternalInformation) < 0)) {
    return false;
  }
  facts.identity = {true,
                    0,
                    static_cast<unsigned long long>(index.QuadPart),
                    static_cast<unsigned long long>(standard.EndOfFile.QuadPart),
                    basic.LastWriteTime.QuadPart,
                    basic.ChangeTime.QuadPart};
  facts.attributes = basic.FileAttributes;
  facts.links = standard.NumberOfLinks;
  return true;
}

// The opened file with its identity, or the refusal (the file closed then);
// refused when it is no file on disk (a pipe or a device opened by another of
// its names) and only such a file is taken.
OpenedFile fileOnDisk(HANDLE file, bool diskOnly = true) {
  CallResult refusal;
  FileFacts facts;
  if (diskOnly && GetFileType(file) != FILE_TYPE_DISK) {
    refusal = {CallOutcome::failed, {MessageId::reasonNotAFile}};
  } else if (!factsOf(file, facts)) {
    refusal = becauseOfLastError();
  } else {
    return {done(), asFileHandle(file), facts.identity};
  }
  CloseHandle(file);
  return {refusal, kNoFile, {}};
}

// Opened for reading beside programs that read or write the file; while the
// run holds it, no program can remove or rename it.
OpenedFile openForReading(const SystemPath& path) {
  if (namesADevice(path.native)) {
    return {{CallOutcome::failed, {MessageId::reasonNotAFile}}, kNoFile, {}};
  }
  const std::wstring name = systemForm(path.native);
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A directory cannot be opened as a file; say so in the words used for it.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    const bool directory =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return {because(directory ? ERROR_DIRECTORY : error), kNoFile, {}};
  }
  return fileOnDisk(file);
}

CallResult readSome(FileHandle file, char* buffer, std::size_t size, std::size_t& got) {
  DWORD count = 0;
  const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  if (!ReadFile(handleOf(file), buffer, chunk, &count, nullptr)) {
    return becauseOfLastError();
  }
  got = count;
  return done();
}

void closeFile(FileHandle file) {
  CloseHandle(handleOf(file));
}

// The whole path of an open file, in the long form; empty when the system
// cannot say.
std::wstring finalPathOf(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length = GetFinalPathNameByHandleW(
        file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.assign(length + 1, L'\0');
  }
  return {};
}

// The file a path names, opened as file: a symbolic link is followed, so that
// the answer replaces the file the host wrote and not the link to it. Wine
// shows a link of the system below it as a plain file, so the open file is
// asked where it is.
std::wstring targetOf(const std::wstring& path, HANDLE file) {
  const std::wstring target = finalPathOf(file);
  if (target.empty()) {
    return path;
  }
  // The path as given where it names the file itself, so that its form stays.
  const std::wstring full = fullPathOf(systemForm(path));
  if (!full.empty() &&
      sameName(full.rfind(L"\\\\?\\", 0) == 0 ? full : L"\\\\?\\" + full, target)) {
    return path;
  }
  return target;
}

// The folder is held without sharing its removal: while the run has it open,
// no program can rename or remove it, so every step reaches the folder that
// was read. A folder that cannot be held so is used by its path.
CallResult placeOf(const std::wstring& target, FilePlace& place) {
  const std::wstring directory = directoryOf(target);
  const HANDLE folder =
      CreateFileW(systemForm(directory.empty() ? L"." : directory).c_str(),
                  FILE_LIST_DIRECTORY | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ||
        error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME) {
      return because(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error);
    }
  }
  place = {{target},
           folder == INVALID_HANDLE_VALUE ? kNoFile : asFileHandle(folder),
           target.substr(directory.size())};
  return done();
}

CallResult locate(const SystemPath& path, FilePlace& place) {
  const HANDLE file = openShared(path.native, FILE_READ_ATTRIBUTES);
  if (file == INVALID_HANDLE_VALUE) {
    return placeOf(path.native, place);
  }
  const std::wstring target = targetOf(path.native, file);
  CloseHandle(file);
  return placeOf(target, place);
}

// The handle that reads the file also finds where it is, and holds it.
OpenedFile openToAnswer(const SystemPath& path, FilePlace& place) {
  const OpenedFile opened = openForReading(path);
  if (!opened.result.done()) {
    return opened;
  }
  const HANDLE file = handleOf(opened.handle);
  if (const CallResult located = placeOf(targetOf(path.native, file), place); !located.done()) {
    CloseHandle(file);
    return {located, kNoFile, {}};
  }
  place.file = opened.handle;
  return opened;
}

// A lock of a byte far beyond any file's end, which no reader of the file's
// bytes meets; exclusive, and refused at once while another holds it.
CallResult lockFile(FileHandle file) {
  if (LockFile(handleOf(file), 0, 0xFFFFFFFF, 1, 0)) {
    return done();
  }
  return GetLastError() == ERROR_LOCK_VIOLATION ? CallResult{CallOutcome::inUse} : done();
}

// A read-only file is one its owner keeps from being written. The system
// refuses to move over it; this says so also where a file system would not.
// While the run holds the file it read, which shares no removal, no program
// can rename or remove it, so the held handle says what is at its name; else
// the name is opened again.
FileStatus statusOf(const FilePlace& place) {
  FileStatus status;
  const bool held = place.file != kNoFile;
  const std::wstring name = systemForm(place.target.native);
  const HANDLE file = held ? handleOf(place.file) : openShared(name, FILE_READ_ATTRIBUTES);
  FileFacts facts;
  if (file != INVALID_HANDLE_VALUE && factsOf(file, facts)) {
    status = {true, (facts.attributes & FILE_ATTRIBUTE_READONLY) != 0, false, facts.links,
              facts.identity};
  } else {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    status.exists = attributes != INVALID_FILE_ATTRIBUTES;
    status.readOnly = status.exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  }
  if (file != INVALID_HANDLE_VALUE && !held) {
    CloseHandle(file);
  }
  return status;
}

// The run's own read of the file ends, and with it its lock: no rename can
// replace a file that is open without sharing its removal, and a file the run
// holds would look held by another program.
void letGoOfTheRead(const FilePlace& target) {
  if (target.file != kNoFile) {
    CloseHandle(handleOf(target.file));
    target.file = kNoFile;
  }
}

// Whether another program has the file open: it cannot then be opened without
// sharing. An "access denied" of the system is told apart by this from a
// permission the user lacks.
bool openElsewhere(const FilePlace& target) {
  const HANDLE file = CreateFileW(systemForm(target.target.native).c_str(), GENERIC_READ, 0,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return because(GetLastError()).outcome == CallOutcome::inUse;
  }
  CloseHandle(file);
  return false;
}

// A refusal of a step on the file itself: access denied while another program
// has the file open (a synchronisation tool or a virus scanner) is that
// program's doing.
CallResult refusalOnTheFile(DWORD error, const FilePlace& target) {
  letGoOfTheRead(target);
  if (error == ERROR_ACCESS_DENIED && openElsewhere(target)) {
    return {CallOutcome::inUse};
  }
  return because(error);
}

// Marks the open file to be removed when its last handle is closed, however
// the process ends (TerminateProcess, a crash), or clears the mark. A file so
// marked can no longer be opened by others, a scanner included.
bool markForRemoval(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(remove ? TRUE : FALSE)};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) !=
         0;
}

constexpr DWORD kNewFileAccess = GENERIC_WRITE | DELETE | WRITE_DAC;

// A file of a short name that no other file in the directory has, shared
// with no one, open for the rename by its handle and for taking the security
// of the file it replaces, and marked for removal at once.
CallResult createNewFile(const FilePlace& target, NewFile& file) {
  const std::wstring directory = directoryOf(target.target.native);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string random = newFileName();
    const std::wstring candidate = directory + std::wstring(random.begin(), random.end());
    const HANDLE handle = CreateFileW(systemForm(candidate).c_str(), kNewFileAccess, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      file = {asFileHandle(handle), target.folder, {candidate}, !markForRemoval(handle, true)};
      return done();
    }
    if (GetLastError() != ERROR_FILE_EXISTS) {
      return becauseOfLastError();
    }
  }
  return because(ERROR_FILE_EXISTS);
}

// The attributes the answer keeps from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The access control list of the file, given to the new file, read through
// the handle that read the file where the run holds one (reading takes the
// right to read the security). Where the file system keeps no security (FAT)
// there is none to take.
CallResult takeAccessList(HANDLE file, const FilePlace& target) {
  if (querySecurity == nullptr || setSecurity == nullptr || statusToError == nullptr) {
    return done();
  }
  const HANDLE host = target.file != kNoFile ? handleOf(target.file)
                                             : openShared(target.target.native, READ_CONTROL,
                                                          FILE_FLAG_BACKUP_SEMANTICS);
  if (host == INVALID_HANDLE_VALUE) {
    return done();
  }
  // Room for a usual list, so that one call mostly does.
  std::vector<std::uint64_t> descriptor(64);
  ULONG needed = 0;
  const auto query = [&] {
    return querySecurity(host, DACL_SECURITY_INFORMATION, descriptor.data(),
                         static_cast<ULONG>(descriptor.size() * sizeof(std::uint64_t)), &needed);
  };
  NtStatus status = query();
  if (status == kBufferTooSmall) {
    descriptor.resize((needed + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    status = query();
  }
  if (host != handleOf(target.file)) {
    CloseHandle(host);
  }
  if (status < 0) {
    return done();
  }
  status = setSecurity(file, DACL_SECURITY_INFORMATION, descriptor.data());
  return status >= 0 ? done() : because(statusToError(status));
}

CallResult takeAttributes(FileHandle file, const FilePlace& target, bool targetExists) {
  if (!targetExists) {
    return done();
  }
  FILE_BASIC_INFO held;
  const DWORD attributes =
      target.file != kNoFile &&
              GetFileInformationByHandleEx(handleOf(target.file), FileBasicInfo, &held, sizeof held)
          ? held.FileAttributes
          : GetFileAttributesW(systemForm(target.target.native).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return done();
  }
  FILE_BASIC_INFO basic{};
  const DWORD kept = attributes & kKeptAttributes;
  basic.FileAttributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
  if (!SetFileInformationByHandle(handleOf(file), FileBasicInfo, &basic, sizeof basic)) {
    return becauseOfLastError();
  }
  return takeAccessList(handleOf(file), target);
}

bool moveTo(HANDLE file, long long position) {
  LARGE_INTEGER offset{};
  offset.QuadPart = position;
  return SetFilePointerEx(file, offset, nullptr, FILE_BEGIN) != 0;
}

CallResult writeFromStart(FileHandle file, std::string_view bytes) {
  return moveTo(handleOf(file), 0) && writeAll(handleOf(file), bytes.data(), bytes.size())
             ? done()
             : becauseOfLastError();
}

CallResult cut(FileHandle file, unsigned long long length) {
  return moveTo(handleOf(file), static_cast<long long>(length)) && SetEndOfFile(handleOf(file))
             ? done()
             : becauseOfLastError();
}

CallResult flush(FileHandle file) {
  return FlushFileBuffers(handleOf(file)) ? done() : becauseOfLastError();
}

// The answers of systems and file systems without a rename of this kind.
bool isUnsupported(DWORD error) {
  return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
         error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED;
}

// FILE_RENAME_INFO with its flags (which the older form reads as its
// ReplaceIfExists), written out so that it does not depend on the Windows
// version the headers are set for.
struct RenameInformation {
  DWORD flags;
  HANDLE rootDirectory;
  DWORD fileNameLength;
  WCHAR fileName[1];
};
constexpr FILE_INFO_BY_HANDLE_CLASS kFileRenameInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(3);
constexpr FILE_INFO_BY_HANDLE_CLASS kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;

// Renames the open file over target by its handle; ERROR_SUCCESS or the
// system's error.
DWORD renameByHandle(HANDLE file, const std::wstring& target, FILE_INFO_BY_HANDLE_CLASS form,
                     DWORD flags) {
  const std::size_t nameBytes = target.size() * sizeof(WCHAR);
  const std::size_t size = offsetof(RenameInformation, fileName) + nameBytes + sizeof(WCHAR);
  std::vector<std::uint64_t> storage((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
  auto* information = reinterpret_cast<RenameInformation*>(storage.data());
  information->flags = flags;
  information->rootDirectory = nullptr;
  information->fileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(information->fileName, target.c_str(), nameBytes + sizeof(WCHAR));
  if (SetFileInformationByHandle(file, form, information, static_cast<DWORD>(size))) {
    return ERROR_SUCCESS;
  }
  return GetLastError();
}

// Where the system has no rename by handle, the new file is closed and moved
// by its name; from the close to the move, and until it is open and marked
// again, it has a name that outlives a kill. When the move is refused, the file
// is opened again, beside a scanner that may have opened it meanwhile, and
// marked; when that fails too, it stays closed under its name for the next try
// and for discard.
CallResult moveByName(NewFile& file, const std::wstring& targetName, const FilePlace& target) {
  if (file.handle != kNoFile) {
    CloseHandle(handleOf(file.handle));
    file.handle = kNoFile;
  }
  file.removeByName = true;
  const std::wstring name = systemForm(file.name.native);
  if (MoveFileExW(name.c_str(), targetName.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    file.removeByName = false;
    return done();
  }
  const DWORD error = GetLastError();
  const HANDLE handle = openShared(name, kNewFileAccess);
  if (handle != INVALID_HANDLE_VALUE) {
    file.handle = asFileHandle(handle);
    if (markForRemoval(handle, true)) {
      file.removeByName = false;
    }
  }
  return refusalOnTheFile(error, target);
}

// Each try replaces the file in one step: it holds either the host's content
// or the whole answer. The mark for removal is cleared for the try and set
// again when the rename is refused, so that the new file has a lasting name
// only for the one call. First by the new file's handle with POSIX semantics,
// which replaces a file that others hold with delete sharing (Windows 10 1809
// on; Wine 8 refuses it with ERROR_INVALID_PARAMETER); then by its handle in
// the older form, which Wine has; where the file system has neither, by a
// move.
CallResult renameOverWith(NewFile& file, const FilePlace& target, bool byHandle) {
  const std::wstring targetName = systemForm(target.target.native);
  letGoOfTheRead(target);
  if (file.handle == kNoFile) {
    return moveByName(file, targetName, target);
  }
  const HANDLE handle = handleOf(file.handle);
  if (!file.removeByName) {
    if (!markForRemoval(handle, false)) {
      return becauseOfLastError();
    }
    file.removeByName = true;
  }
  DWORD error = ERROR_NOT_SUPPORTED;
  if (byHandle) {
    error = renameByHandle(handle, targetName, kFileRenameInfoEx,
                           kRenameReplaceIfExists | kRenamePosixSemantics);
    if (isUnsupported(error)) {
      error = renameByHandle(handle, targetName, kFileRenameInfo, kRenameReplaceIfExists);
    }
  }
  if (isUnsupported(error)) {
    return moveByName(file, targetName, target);
  }
  if (error == ERROR_SUCCESS) {
    file.removeByName = false;
    return done();
  }
  if (markForRemoval(handle, true)) {
    file.removeByName = false;
  }
  return refusalOnTheFile(error, target);
}

CallResult renameOver(NewFile& file, const FilePlace& target) {
  return renameOverWith(file, target, true);
}

CallResult renameByMoving(NewFile& file, const FilePlace& target) {
  return renameOverWith(file, target, false);
}

// A new file that a scanner opened the moment it was closed cannot be removed
// until the scanner lets go, within a fraction of a second.
void discard(NewFile& file) {
  if (file.handle != kNoFile) {
    CloseHandle(handleOf(file.handle));
    file.handle = kNoFile;
  }
  if (file.removeByName) {
    const std::wstring name = systemForm(file.name.native);
    for (DWORD pause = 10; !DeleteFileW(name.c_str()) && pause <= 640; pause *= 2) {
      const CallOutcome outcome = because(GetLastError()).outcome;
      if (outcome != CallOutcome::inUse && outcome != CallOutcome::refused) {
        break;
      }
      Sleep(pause);
    }
    file.removeByName = false;
  }
}

OpenedFile openInPlace(const FilePlace& target) {
  const HANDLE file = openShared(target.target.native, GENERIC_WRITE);
  if (file == INVALID_HANDLE_VALUE) {
    return {refusalOnTheFile(GetLastError(), target), kNoFile, {}};
  }
  return fileOnDisk(file, false);
}

// No signal ends a Windows process that a handler could hold back.
void holdSignals() {}
void releaseSignals() {}

// Listed through the held folder rather than searched by its path, which
// would open it once more; a folder the run could not hold is not searched.
std::vector<SystemString> namesLikeNewFiles(const FilePlace& target) {
  std::vector<SystemString> names;
  if (target.folder == kNoFile || queryDirectory == nullptr) {
    return names;
  }
  std::wstring pattern(kNewFilePrefix.begin(), kNewFilePrefix.end());
  pattern += L'*';
  UnicodeString mask{static_cast<USHORT>(pattern.size() * sizeof(WCHAR)),
                     static_cast<USHORT>(pattern.size() * sizeof(WCHAR)), pattern.data()};
  std::vector<std::uint64_t> buffer(512);
  IoStatus io{};
  for (bool first = true;; first = false) {
    if (queryDirectory(handleOf(target.folder), nullptr, nullptr, nullptr, &io, buffer.data(),
                       static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t)),
                       kFileNamesInformation, FALSE, first ? &mask : nullptr, first) < 0) {
      return names;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    for (std::size_t offset = 0;;) {
      const auto* entry = reinterpret_cast<const FileNamesInformation*>(bytes + offset);
      names.emplace_back(entry->fileName, entry->fileNameLength / sizeof(WCHAR));
      if (entry->nextEntryOffset == 0) {
        break;
      }
      offset += entry->nextEntryOffset;
    }
  }
}

// Opened without sharing, so that a file another program has open stays, and
// without following a link; the opened file itself is checked (no folder, no
// link, one name, found where its name is: a link the system followed all the
// same leads elsewhere) and removed by its handle.
void removeIfOlder(const FilePlace& target, const SystemString& name, std::chrono::seconds age) {
  const std::wstring directory = directoryOf(target.target.native);
  const HANDLE file =
      CreateFileW(systemForm(directory + name).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return;
  }
  FileFacts facts;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const long long nowTicks = static_cast<long long>(
      (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  // File times count 100 ns.
  const long long ageTicks = static_cast<long long>(age.count()) * 10000000LL;
  const bool old =
      factsOf(file, facts) &&
      (facts.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
      facts.links == 1 && facts.identity.modified + ageTicks < nowTicks;
  if (old) {
    const std::wstring folder =
        target.folder != kNoFile ? finalPathOf(handleOf(target.folder)) : L"";
    if (!folder.empty() && sameName(finalPathOf(file), folder + L"\\" + name)) {
      markForRemoval(file, true);
    }
  }
  CloseHandle(file);
}

}  // namespace twin

// The C run-time's random numbers (rand_s, behind std::random_device) load
// the security library on their first use, which costs each run more than
// the whole file job; the system's own generator in ntdll, which every process
// has, seeded with the moment, the process and the thread, is enough to keep
// two runs' names apart (a name that exists is drawn again).
namespace {

using RandomFunction = ULONG(WINAPI*)(PULONG);
const auto randomEx = twin::ntdllFunction<RandomFunction>("RtlRandomEx");
ULONG nameSeed = [] {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<ULONG>(now.QuadPart) ^ static_cast<ULONG>(now.QuadPart >> 32) ^
         (GetCurrentProcessId() << 16) ^ GetCurrentThreadId() ^ GetTickCount();
}();

}  // namespace

std::uint64_t freshNameBits() {
  if (randomEx == nullptr) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return (static_cast<std::uint64_t>(GetCurrentProcessId()) << 40) ^
           static_cast<std::uint64_t>(now.QuadPart);
  }
  return (std::uint64_t{randomEx(&nameSeed)} << 42) ^ (std::uint64_t{randomEx(&nameSeed)} << 21) ^
         randomEx(&nameSeed);
}

}  // namespace diadim
