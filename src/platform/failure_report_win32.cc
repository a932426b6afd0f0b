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
  return GetFileType(errorStream) == FILE_TYPE_UNKNOWN ? ReportChannel::messageBox
                                                       : ReportChannel::redirectedStream;
}

namespace {

void writeToConsole(HANDLE console, const Text& line) {
  const std::wstring wide = toUtf16(line) + L"\r\n";
  DWORD written = 0;
  WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

void writeToStream(HANDLE stream, const Text& line) {
  const std::string bytes = encodeCodePage(line) + "\r\n";
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    if (!WriteFile(stream, data, static_cast<DWORD>(left), &written, nullptr) || written == 0) {
      return;
    }
    data += written;
    left -= written;
  }
}

// USER32 is loaded only here: a program that imports it is made a graphical
// process at every start, which costs each run for a box that almost no run
// shows. The name alone is safe to load by, since USER32 is one of the
// system's known DLLs, never looked for in the current directory.
void showMessageBox(const Text& text, ReportIcon icon) {
  const HMODULE user32 = LoadLibraryW(L"user32.dll");
  if (user32 == nullptr) {
    return;
  }
  using MessageBoxFunction = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);
  // Through a function type without parameters, which any function pointer
  // may be cast to and from without a warning.
  const auto messageBox = reinterpret_cast<MessageBoxFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "MessageBoxW")));
  if (messageBox != nullptr) {
    const UINT iconStyle = icon == ReportIcon::error ? MB_ICONERROR : MB_ICONINFORMATION;
    messageBox(nullptr, toUtf16(text).c_str(), L"diadim", MB_OK | iconStyle | MB_SETFOREGROUND);
  }
  FreeLibrary(user32);
}

void show(const Text& line, const Text& boxText, ReportIcon icon) {
  const HANDLE errorStream = GetStdHandle(STD_ERROR_HANDLE);
  switch (reportChannelFor(errorStream)) {
    case ReportChannel::console:
      writeToConsole(errorStream, line);
      return;
    case ReportChannel::redirectedStream:
      writeToStream(errorStream, line);
      return;
    case ReportChannel::messageBox:
      // The host started the program with neither a console nor an error
      // stream; without the box the user would only see that nothing was drawn.
      showMessageBox(boxText, icon);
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
