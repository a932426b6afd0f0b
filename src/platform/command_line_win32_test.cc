#ifdef _WIN32

#include "platform/command_line_win32.h"

#include <gtest/gtest.h>

namespace diadim {
namespace {

TEST(CommandLineWin32, TheArgumentTextFollowsTheProgramNameAndItsBlanks) {
  const struct {
    const wchar_t* commandLine;
    const wchar_t* argumentText;
  } cases[] = {
      {L"diadim.exe a.txt 2", L"a.txt 2"},
      {L"\"C:\\Program Files\\diadim\\diadim.exe\" a.txt 2", L"a.txt 2"},
      {L"C:\\diadim\\diadim.exe   a.txt", L"a.txt"},
      {L"diadim.exe\ta.txt", L"a.txt"},
      {L"\"C:\\a b\"\\diadim.exe x", L"x"},  // quotes may close inside the name
      {L"diadim.exe", L""},
      {L"\"C:\\a b\\diadim.exe\"", L""},
      {L"diadim.exe ", L""},
      {L"\"C:\\a b\\diadim.exe", L""},  // a quote that never closes
      {L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(argumentTextOf(c.commandLine), c.argumentText);
  }
}

TEST(CommandLineWin32, TheTokensStayAsTheHostWroteThem) {
  // Two blanks give an empty token, a blank at the end an empty last token, and
  // quotes and backslashes are ordinary characters; none of this may be folded
  // the way the C run-time cuts argv.
  EXPECT_EQ(argumentTextOf(L"diadim.exe a  b \"c d\" e\\\"f "), L"a  b \"c d\" e\\\"f ");
  EXPECT_EQ(argumentTextOf(L"\"C:\\\u56F3\u9762\\diadim.exe\" \u56F3.txt \uFF11 \u03C6"),
            L"\u56F3.txt \uFF11 \u03C6");
}

}  // namespace
}  // namespace diadim

#endif
