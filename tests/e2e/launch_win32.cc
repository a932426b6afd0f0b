#include <windows.h>

#include <string>

#include "launch.h"
#include "launch_win32.h"

namespace diadim::e2e {

std::wstring wide(const std::string& bytes) {
  if (bytes.empty()) {
    return {};
  }
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), length);
  return text;
}

namespace {

std::string narrow(const std::wstring& text, UINT codePage) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

std::wstring fromUtf8(const std::string& utf8) {
  if (utf8.empty()) {
    return {};
  }
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
  return text;
}

struct Handle {
  HANDLE handle = nullptr;
  ~Handle() {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
    }
  }
};

}  // namespace

// Windows gives a new process the user's UI language, whatever its
// environment; under Wine it is that of the locale Wine was started in.
bool speaksJapanese(const std::string&) {
  return (GetUserDefaultUILanguage() & 0x3FF) == LANG_JAPANESE;
}

std::string asErrorStreamText(const std::string& utf8) {
  return narrow(fromUtf8(utf8), CP_ACP);
}

LaunchResult launch(const std::string& program, const std::string& directory,
                    const std::string& argumentText, const std::string& /*locale*/) {
  // The command line written raw, as the host writes it: the program's path in
  // double quotes, one blank, then the argument text unchanged, so that double
  // blanks, empty tokens and quotes reach the program as they are.
  std::wstring commandLine = L"\"" + wide(program) + L"\" " + wide(argumentText);

  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle errorRead;
  Handle errorWrite;
  if (!CreatePipe(&errorRead.handle, &errorWrite.handle, &inheritable, 0) ||
      !SetHandleInformation(errorRead.handle, HANDLE_FLAG_INHERIT, 0)) {
    return {};
  }
  Handle nothing;
  nothing.handle =
      CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inheritable, OPEN_EXISTING, 0, nullptr);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing.handle;
  startup.hStdOutput = nothing.handle;
  startup.hStdError = errorWrite.handle;
  PROCESS_INFORMATION process{};
  const std::wstring workingDirectory = wide(directory);
  // Under Wine a start is now and then refused while many programs start at
  // once; the program never ran, so one more start is no second chance for it.
  bool started = false;
  DWORD startError = 0;
  for (int attempt = 0; attempt < 2 && !started; ++attempt) {
    started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                             nullptr, workingDirectory.c_str(), &startup, &process) != 0;
    if (!started) {
      startError = GetLastError();
      Sleep(50);
    }
  }
  if (!started) {
    LaunchResult failed;
    failed.standardError = "the program could not be started: error " + std::to_string(startError);
    return failed;
  }
  Handle processHandle{process.hProcess};
  Handle threadHandle{process.hThread};
  // Only the child holds the pipe's write end now, so reading ends with it.
  CloseHandle(errorWrite.handle);
  errorWrite.handle = nullptr;

  LaunchResult result;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(errorRead.handle, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    result.standardError.append(buffer, got);
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  if (GetExitCodeProcess(process.hProcess, &status)) {
    result.exitStatus = static_cast<int>(status);
  }
  return result;
}

}  // namespace diadim::e2e
