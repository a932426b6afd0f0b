#include "platform/failure_report_win32.h"

#include <string>

#include "base/failure_text.h"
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

// Shows the line on the error stream, or the box's text (the line with what to
// do next) in a message box with the icon.
void show(const Text& line, const Text& boxText, UINT icon = MB_ICONERROR) {
  const HANDLE errorStream = GetStdHandle(STD_ERROR_HANDLE);
  const Text& text = line;
  switch (reportChannelFor(errorStream)) {
    case ReportChannel::console: {
      const std::wstring wide = toUtf16(text) + L"\r\n";
      DWORD written = 0;
      WriteConsoleW(errorStream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
      return;
    }
    case ReportChannel::redirectedStream: {
      const std::string bytes = encodeCodePage(text) + "\r\n";
      const char* data = bytes.data();
      std::size_t left = bytes.size();
      while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(errorStream, data, static_cast<DWORD>(left), &written, nullptr) ||
            written == 0) {
          return;
        }
        data += written;
        left -= written;
      }
      return;
    }
    case ReportChannel::messageBox:
      // The host started the program with neither a console nor an error
      // stream; without the box the user would only see that nothing was drawn.
      MessageBoxW(nullptr, toUtf16(boxText).c_str(), L"diadim", MB_OK | icon | MB_SETFOREGROUND);
      return;
  }
}

}  // namespace

void reportFailure(const Failure& failure, Language language) {
  try {
    show(fromUtf8(failureLine(failure, language)), fromUtf8(messageBoxText(failure, language)),
         failure.form == FailureForm::information ? MB_ICONINFORMATION : MB_ICONERROR);
  } catch (...) {
    try {
      const Text line = U"diadim: out of memory: the report could not be composed";
      show(line, line);
    } catch (...) {
      // nothing more can be shown; the exit status still says it failed
    }
  }
}

}  // namespace diadim
