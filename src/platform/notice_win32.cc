#include <windows.h>

#include <string>

#include "platform/failure_report.h"
#include "platform/failure_report_win32.h"
#include "platform/notice.h"
#include "platform/standard_output.h"
#include "platform/utf16_win32.h"

namespace diadim {

void showNotice(const Text& text) {
  try {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    // The standard output is told apart as the error stream is for a failure.
    switch (reportChannelFor(output)) {
      case ReportChannel::console: {
        const std::wstring wide = toUtf16(text) + L"\r\n";
        DWORD written = 0;
        WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
      }
      case ReportChannel::redirectedStream: {
        const std::string bytes = standardOutputText(text + U"\n");
        DWORD written = 0;
        WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        return;
      }
      case ReportChannel::messageBox: {
        // Started with nothing to write to: the report's box, as information.
        const std::string utf8 = toUtf8(text);
        showReport(utf8, utf8, ReportIcon::information);
        return;
      }
    }
  } catch (...) {
    // nothing more can be shown
  }
}

}  // namespace diadim
