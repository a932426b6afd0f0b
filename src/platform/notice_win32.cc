#include <windows.h>

#include <string>

#include "platform/code_page.h"
#include "platform/failure_report_win32.h"
#include "platform/notice.h"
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
        const std::string bytes = encodeCodePage(text) + "\r\n";
        DWORD written = 0;
        WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        return;
      }
      case ReportChannel::messageBox:
        MessageBoxW(nullptr, toUtf16(text).c_str(), L"diadim",
                    MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
        return;
    }
  } catch (...) {
    // nothing more can be shown
  }
}

}  // namespace diadim
