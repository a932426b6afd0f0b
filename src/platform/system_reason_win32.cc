#include <windows.h>

#include <optional>
#include <string>

#include "platform/process.h"
#include "platform/system_reason.h"
#include "platform/utf16_win32.h"

namespace diadim {

namespace {

// The system's message for the code in the language; empty when it has none.
std::wstring systemMessage(DWORD error, LANGID language) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, language, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(message, length) : std::wstring();
  LocalFree(message);
  // Without the line end and the full stop it ends with (npos + 1 is 0).
  text.erase(text.find_last_not_of(L"\r\n .\x3002") + 1);
  return text;
}

// The errors the file job tells apart, with the causes users meet most in
// the catalogue's words, the same as the POSIX build's, so that a report reads
// alike on both systems; any other failed, in the system's words.
struct KnownError {
  DWORD error;
  CallOutcome outcome;
  std::optional<MessageId> words;  // none: the system's
};

constexpr KnownError kKnownErrors[] = {
    {ERROR_FILE_NOT_FOUND, CallOutcome::missing, MessageId::reasonNoSuchFile},
    {ERROR_PATH_NOT_FOUND, CallOutcome::missing, MessageId::reasonNoSuchFile},
    {ERROR_INVALID_DRIVE, CallOutcome::failed, MessageId::reasonNoSuchFile},
    {ERROR_BAD_NETPATH, CallOutcome::failed, MessageId::reasonNoSuchFile},
    {ERROR_BAD_NET_NAME, CallOutcome::failed, MessageId::reasonNoSuchFile},
    // A folder where standard users may not create files.
    {ERROR_ACCESS_DENIED, CallOutcome::refused, MessageId::reasonPermissionDenied},
    {ERROR_WRITE_PROTECT, CallOutcome::failed, MessageId::reasonPermissionDenied},
    // Another program's handle shares no reading, writing or removal, holds a
    // lock on a range, or maps the file.
    {ERROR_SHARING_VIOLATION, CallOutcome::inUse, MessageId::reasonInUse},
    {ERROR_LOCK_VIOLATION, CallOutcome::inUse, MessageId::reasonInUse},
    {ERROR_USER_MAPPED_FILE, CallOutcome::inUse, MessageId::reasonInUse},
    {ERROR_DIRECTORY, CallOutcome::failed, MessageId::reasonIsADirectory},
    // No room on the disk or for one more name in the folder.
    {ERROR_DISK_FULL, CallOutcome::noRoom, MessageId::reasonDiskFull},
    {ERROR_HANDLE_DISK_FULL, CallOutcome::noRoom, MessageId::reasonDiskFull},
    {ERROR_CANNOT_MAKE, CallOutcome::noRoom, std::nullopt},
    {ERROR_FILE_EXISTS, CallOutcome::noRoom, std::nullopt},
    {ERROR_READ_FAULT, CallOutcome::failed, MessageId::reasonInputOutput},
    {ERROR_WRITE_FAULT, CallOutcome::failed, MessageId::reasonInputOutput},
    {ERROR_CRC, CallOutcome::failed, MessageId::reasonInputOutput},
    {ERROR_IO_DEVICE, CallOutcome::failed, MessageId::reasonInputOutput},
    {ERROR_FILENAME_EXCED_RANGE, CallOutcome::failed, MessageId::reasonNameTooLong},
    {ERROR_INVALID_NAME, CallOutcome::failed, MessageId::reasonInvalidName},
};

// The system's own words for the error, in the user's language.
Message systemWords(DWORD error) {
  const LANGID language = userLanguage() == Language::japanese
                              ? MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)
                              : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  std::wstring text = systemMessage(error, language);
  if (text.empty()) {
    text = systemMessage(error, 0);  // the system's own choice of language
  }
  if (text.empty()) {
    return {MessageId::reasonUnknown, {integer("code", static_cast<long long>(error))}};
  }
  return {MessageId::reasonOfSystemWithCode,
          {plain("words", fromUtf16(text)), integer("code", static_cast<long long>(error))}};
}

}  // namespace

CallResult because(SystemError error) {
  for (const KnownError& known : kKnownErrors) {
    if (known.error == error) {
      return {known.outcome, known.words ? Message{*known.words} : systemWords(error)};
    }
  }
  return {CallOutcome::failed, systemWords(error)};
}

}  // namespace diadim
