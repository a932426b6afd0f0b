/*
 * Turns a Windows error code into a message in stages: a catalogue entry for a common cause, else
 * the system's text in the user's language, else its text in a language the system picks, else the
 * bare number. systemMessage reports a missing text as an empty string, which drives these
 * fallbacks.
 */
#include <windows.h>

#include <string>

#include "platform/process.h"
#include "platform/system_reason.h"
#include "platform/utf16_win32.h"

namespace diadim {

namespace {

// The system's message for the code in the language; empty when it has none.
std::wstring systemMessage(DWORD error, LANGID language) {
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call allocates the text and stores its address here,
  // hence the cast below. LocalFree must release it after the copy, and accepts the null that
  // stays when the call fails.
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, language, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(message, length) : std::wstring();
  LocalFree(message);
  // The words are to stand inside a longer message, so the line end and full stop go, also the
  // ideographic one, U+3002: "Access is denied.\r\n" becomes "Access is denied".
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                           text.back() == L'.' || text.back() == L'\x3002')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

// The causes users meet most in the catalogue's words, the same as the POSIX
// build's, so that a report reads alike on both systems.
Message systemReason(unsigned long code) {
  const auto error = static_cast<DWORD>(code);
  switch (error) {
    // A missing drive, server or share reads to the user as a missing file.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return {MessageId::reasonNoSuchFile};
    case ERROR_ACCESS_DENIED:
    // A file that another process holds open or has locked counts as refused permission, as does a
    // write-protected disk.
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
  const LANGID language = userLanguage() == Language::japanese
                              ? MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)
                              : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  std::wstring text = systemMessage(error, language);
  // The system may lack its messages in the language asked for.
  if (text.empty()) {
    text = systemMessage(error, 0);  // the system's own choice of language
  }
  if (text.empty()) {
    return {MessageId::reasonUnknown, {integer("code", static_cast<long long>(error))}};
  }
  return {MessageId::reasonOfSystemWithCode,
          {plain("words", fromUtf16(text)), integer("code", static_cast<long long>(error))}};
}

}  // namespace diadim
