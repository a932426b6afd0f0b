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

void showLine(const Text& text) {
  const HANDLE errorStream = GetStdHandle(STD_ERROR_HANDLE);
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
      MessageBoxW(nullptr, toUtf16(text).c_str(), L"diadim",
                  MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
      return;
  }
}

}  // namespace

void reportFailure(const Failure& failure, Language language) {
  try {
    showLine(fromUtf8(failureLine(failure, language)));
  } catch (...) {
    try {
      showLine(U"diadim: out of memory: the report could not be composed");
    } catch (...) {
      // nothing more can be shown; the exit status still says it failed
    }
  }
}

}  // namespace diadim
