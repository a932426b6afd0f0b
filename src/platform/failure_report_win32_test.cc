/*
 * Checks which channel a handle gets and which bytes a failure line leaves on a redirected stream.
 * The second test puts a pipe in place of the process's standard error, restores it after one
 * report, then reads the pipe.
 */
#ifdef _WIN32

#include "platform/failure_report_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure_report.h"

namespace diadim {
namespace {

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  Pipe() { CreatePipe(&read, &write, nullptr, 0); }
  ~Pipe() {
    CloseHandle(read);
    if (write != nullptr) {
      CloseHandle(write);
    }
  }
};

TEST(FailureReportWin32, AMessageBoxOnlyWithoutConsoleOrErrorStream) {
  EXPECT_EQ(reportChannelFor(nullptr), ReportChannel::messageBox);
  EXPECT_EQ(reportChannelFor(INVALID_HANDLE_VALUE), ReportChannel::messageBox);

  const Pipe pipe;
  EXPECT_EQ(reportChannelFor(pipe.write), ReportChannel::redirectedStream);
  // NUL is a character device like a console, so its file type alone would not tell the two apart.
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  EXPECT_EQ(reportChannelFor(nul), ReportChannel::redirectedStream);
  CloseHandle(nul);
}

TEST(FailureReportWin32, WritesTheLineToARedirectedErrorStreamInTheCodePage) {
  Pipe pipe;
  const HANDLE errorStream = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, pipe.write);
  const Message token{MessageId::token,
                      {integer("number", 5), nested("role", {MessageId::roleUnusedNumber})}};
  reportFailure({FailureKind::typeMismatch,
                 {MessageId::notANumber, {nested("what", token), quoted("text", U"\uFF11")}}},
                Language::english);
  SetStdHandle(STD_ERROR_HANDLE, errorStream);
  // ReadFile reports the end of the pipe only once no write handle is open; the null keeps the
  // destructor from closing it again.
  CloseHandle(pipe.write);
  pipe.write = nullptr;

  std::string written;
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(pipe.read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    written.append(buffer, got);
  }
  // The full-width digit U+FF11 is the two bytes 82 50 in code page 932, so this expects that code
  // page.
  EXPECT_EQ(written,
            "diadim: type mismatch: token 5 (unused number) \"\x82\x50\" is not a number\r\n");
}

}  // namespace
}  // namespace diadim

#endif
