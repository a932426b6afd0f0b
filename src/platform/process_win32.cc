#include "platform/process_win32.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "base/failure.h"
#include "platform/code_page.h"
#include "platform/process.h"
#include "platform/utf16_win32.h"

namespace diadim {

// The program's name ends at the first blank outside double quotes, as the
// system reads it; the blanks after it belong to no token.
std::wstring argumentTextOf(std::wstring_view commandLine) {
  const auto isBlank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  std::size_t i = 0;
  bool quoted = false;
  while (i < commandLine.size() && (quoted || !isBlank(commandLine[i]))) {
    if (commandLine[i] == L'"') {
      quoted = !quoted;
    }
    ++i;
  }
  while (i < commandLine.size() && isBlank(commandLine[i])) {
    ++i;
  }
  return std::wstring(commandLine.substr(i));
}

Text shownPath(const SystemPath& path) {
  return fromUtf16(path.native);
}

Text decodeArgument(const SystemString& argument) {
  return fromUtf16(argument);
}

SystemPath pathOfArgument(const std::string& argument) {
  return {toUtf16(decodeCodePage(argument))};
}

SystemString encodeArgument(const Text& text) {
  return toUtf16(text);
}

// The raw command line, not the C run-time's argv: that would drop empty
// tokens, fold blanks and take quotes away.
SystemString argumentText(int, char**) {
  return argumentTextOf(GetCommandLineW());
}

const SystemChar kPathSeparator = L'\\';

SystemPath currentDirectory() {
  // The size asked for counts the terminating null, the length read does not.
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring buffer(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, buffer.data());
  if (length == 0 || length >= size) {
    fail(FailureKind::fileCannotBeOpened, MessageId::currentDirectoryUnknown);
  }
  buffer.resize(length);
  return {buffer};
}

std::optional<SystemPath> userDataFolder() {
  // Read from the environment: the shell's own call would load its library
  // into every run.
  const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  std::wstring appData(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", appData.data(), size);
  if (length == 0 || length >= size) {
    return std::nullopt;
  }
  appData.resize(length);
  SystemPath folder = joinPath({appData}, {L"diadim"});
  if (!CreateDirectoryW(folder.native.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return std::nullopt;
  }
  return folder;
}

Language userLanguage() {
  return languageOfLanguageId(GetUserDefaultUILanguage());
}

TextChannel textChannelFor(HANDLE stream) {
  if (stream == nullptr || stream == INVALID_HANDLE_VALUE) {
    return TextChannel::messageBox;
  }
  DWORD mode = 0;
  if (GetConsoleMode(stream, &mode)) {
    return TextChannel::console;
  }
  // A type the system could not tell (an error, as from a Wine server under
  // load) is no proof that there is no stream: it is written to, and the box
  // shown only when that fails.
  SetLastError(NO_ERROR);
  return GetFileType(stream) == FILE_TYPE_UNKNOWN && GetLastError() == NO_ERROR
             ? TextChannel::messageBox
             : TextChannel::redirectedStream;
}

namespace {

// Each "\n" as CR LF, as a console and Notepad end a line.
Text withCrLf(const Text& text) {
  Text lines;
  lines.reserve(text.size());
  for (const char32_t c : text) {
    if (c == U'\n') {
      lines += U'\r';
    }
    lines += c;
  }
  return lines;
}

bool writeToConsole(HANDLE console, const Text& text) {
  const std::wstring wide = toUtf16(withCrLf(text));
  DWORD written = 0;
  return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
         written == wide.size();
}

bool writeToStream(HANDLE stream, const Text& text) {
  const std::string bytes = encodeCodePage(withCrLf(text));
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    if (!WriteFile(stream, data, static_cast<DWORD>(left), &written, nullptr) || written == 0) {
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

// USER32 is loaded only here: a program that imports it is made a graphical
// process at every start, which costs each run for a box that almost no run
// shows. The name alone is safe to load by, since USER32 is one of the
// system's known DLLs, never looked for in the current directory.
bool showMessageBox(const Text& text, BoxIcon icon) {
  const HMODULE user32 = LoadLibraryW(L"user32.dll");
  if (user32 == nullptr) {
    return false;
  }
  using MessageBoxFunction = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);
  // Through a function type without parameters, which any function pointer
  // may be cast to and from without a warning.
  const auto messageBox = reinterpret_cast<MessageBoxFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "MessageBoxW")));
  bool shown = false;
  if (messageBox != nullptr) {
    const UINT iconStyle = icon == BoxIcon::error ? MB_ICONERROR : MB_ICONINFORMATION;
    shown = messageBox(nullptr, toUtf16(text).c_str(), L"diadim",
                       MB_OK | iconStyle | MB_SETFOREGROUND) != 0;
  }
  FreeLibrary(user32);
  return shown;
}

}  // namespace

void showText(StandardStream stream, const Text& text, const Text& boxText, BoxIcon icon) {
  try {
    if (stream == StandardStream::output) {
      std::fflush(stdout);  // after what writeStandardOutput left there
    }
    const HANDLE handle =
        GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    // Each way that fails gives way to the next, so that a failed run never
    // ends without a word.
    const TextChannel channel = textChannelFor(handle);
    const bool written = (channel == TextChannel::console && writeToConsole(handle, text)) ||
                         (channel != TextChannel::messageBox && writeToStream(handle, text));
    // Started with nothing to write to: without the box the user would only
    // see that nothing happened.
    const bool shown = written || (!boxText.empty() && showMessageBox(boxText, icon));
    if (!shown && channel == TextChannel::messageBox && handle != nullptr &&
        handle != INVALID_HANDLE_VALUE) {
      writeToStream(handle, text);
    }
  } catch (...) {
    // nothing more can be shown
  }
}

bool writeStandardOutput(std::string_view bytes) {
  // The console and pipes would otherwise turn every LF into CR LF.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  return std::fflush(stdout) == 0 && written;
}

}  // namespace diadim
