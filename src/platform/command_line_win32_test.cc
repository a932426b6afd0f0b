#ifdef _WIN32

#include "platform/command_line_win32.h"

#include <gtest/gtest.h>

namespace diadim {
namespace {

TEST(CommandLineWin32, TheArgumentTextFollowsTheProgramNameAndItsBlanks) {
  const struct {
    const wchar_t* commandLine;
    const char32_t* argumentText;
  } cases[] = {
      {L"diadim.exe a.txt 2", U"a.txt 2"},
      {L"\"C:\\Program Files\\diadim\\diadim.exe\" a.txt 2", U"a.txt 2"},
      {L"C:\\diadim\\diadim.exe   a.txt", U"a.txt"},
      {L"diadim.exe\ta.txt", U"a.txt"},
      {L"\"C:\\a b\"\\diadim.exe x", U"x"},  // quotes may close inside the name
      {L"diadim.exe", U""},
      {L"\"C:\\a b\\diadim.exe\"", U""},
      {L"diadim.exe ", U""},
      {L"\"C:\\a b\\diadim.exe", U""},  // a quote that never closes
      {L"", U""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(argumentTextOf(c.commandLine), c.argumentText)
        << toUtf8(argumentTextOf(c.commandLine));
  }
}

TEST(CommandLineWin32, TheTokensStayAsTheHostWroteThem) {
  // Two blanks give an empty token, a blank at the end an empty last token, and
  // quotes and backslashes are ordinary characters; none of this may be folded
  // the way the C run-time cuts argv.
  EXPECT_EQ(argumentTextOf(L"diadim.exe a  b \"c d\" e\\\"f "), U"a  b \"c d\" e\\\"f ");
  EXPECT_EQ(argumentTextOf(L"\"C:\\\u56F3\u9762\\diadim.exe\" \u56F3.txt \uFF11 \u03C6"),
            U"\u56F3.txt \uFF11 \u03C6");
}

}  // namespace
}  // namespace diadim

#endif
