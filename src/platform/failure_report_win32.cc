#include "platform/failure_report_win32.h"

#include <string>

#include "platform/code_page.h"
#include "platform/failure_report.h"
#include "platform/utf16_win32.h"

namespace diadim {

ReportChannel reportChannelFor(HANDLE errorStream) {
  if (errorStream == nullptr || errorStream == INVALID_HANDLE_VALUE) {
    return ReportChannel::messageBox;
  }
  DWORD mode = 0;
  if (GetConsoleMode(errorStream, &mode)) {
    return ReportChannel::console;
  }
  // A type the system could not tell (an error, as from a Wine server under
  // load) is no proof that there is no stream: it is written to, and the box
  // shown only when that fails.
  SetLastError(NO_ERROR);
  return GetFileType(errorStream) == FILE_TYPE_UNKNOWN && GetLastError() == NO_ERROR
             ? ReportChannel::messageBox
             : ReportChannel::redirectedStream;
}

namespace {

bool writeToConsole(HANDLE console, const Text& line) {
  const std::wstring wide = toUtf16(line) + L"\r\n";
  DWORD written = 0;
  return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
         written == wide.size();
}

bool writeToStream(HANDLE stream, const Text& line) {
  const std::string bytes = encodeCodePage(line) + "\r\n";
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
bool showMessageBox(const Text& text, ReportIcon icon) {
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
    const UINT iconStyle = icon == ReportIcon::error ? MB_ICONERROR : MB_ICONINFORMATION;
    shown = messageBox(nullptr, toUtf16(text).c_str(), L"diadim",
                       MB_OK | iconStyle | MB_SETFOREGROUND) != 0;
  }
  FreeLibrary(user32);
  return shown;
}

void show(const Text& line, const Text& boxText, ReportIcon icon) {
  const HANDLE errorStream = GetStdHandle(STD_ERROR_HANDLE);
  // Each way that fails gives way to the next, so that a failed run never
  // ends without a word.
  switch (reportChannelFor(errorStream)) {
    case ReportChannel::console:
      if (writeToConsole(errorStream, line) || writeToStream(errorStream, line)) {
        return;
      }
      showMessageBox(boxText, icon);
      return;
    case ReportChannel::redirectedStream:
      if (!writeToStream(errorStream, line)) {
        showMessageBox(boxText, icon);
      }
      return;
    case ReportChannel::messageBox:
      // The host started the program with neither a console nor an error
      // stream; without the box the user would only see that nothing was drawn.
      if (!showMessageBox(boxText, icon) && errorStream != nullptr &&
          errorStream != INVALID_HANDLE_VALUE) {
        writeToStream(errorStream, line);
      }
      return;
  }
}

}  // namespace

void showReport(std::string_view line, std::string_view boxText, ReportIcon icon) {
  try {
    show(fromUtf8(line), fromUtf8(boxText), icon);
  } catch (...) {
    try {
      const Text fallback = U"diadim: out of memory: the report could not be composed";
      show(fallback, fallback, icon);
    } catch (...) {
      // nothing more can be shown; the exit status still says it failed
    }
  }
}

}  // namespace diadim
