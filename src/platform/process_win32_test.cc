#ifdef _WIN32

#include "platform/process_win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/failure_report.h"
#include "platform/process.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;

TEST(ProcessWin32, TheArgumentTextFollowsTheProgramNameAndItsBlanks) {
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

TEST(ProcessWin32, TheTokensStayAsTheHostWroteThem) {
  // Two blanks give an empty token, a blank at the end an empty last token, and
  // quotes and backslashes are ordinary characters; none of this may be folded
  // the way the C run-time cuts argv.
  EXPECT_EQ(argumentTextOf(L"diadim.exe a  b \"c d\" e\\\"f "), L"a  b \"c d\" e\\\"f ");
  EXPECT_EQ(argumentTextOf(L"\"C:\\\u56F3\u9762\\diadim.exe\" \u56F3.txt \uFF11 \u03C6"),
            L"\u56F3.txt \uFF11 \u03C6");
}

// Puts the process into the directory for one test and back afterwards.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
  }
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

std::wstring joined(const wchar_t* directory, const wchar_t* name) {
  return joinPath({directory}, {name}).native;
}

TEST(ProcessWin32, JoinsWithOneBackslash) {
  EXPECT_EQ(kPathSeparator, L'\\');
  EXPECT_EQ(joined(L"C:\\work", L"a.txt"), L"C:\\work\\a.txt");
  EXPECT_EQ(joined(L"C:\\", L"a.txt"), L"C:\\a.txt");
  EXPECT_EQ(joined(L"\\\\server\\share\\", L"a.txt"), L"\\\\server\\share\\a.txt");
  EXPECT_EQ(joined(L"C:\\work", L"sub\\a.txt"), L"C:\\work\\sub\\a.txt");
}

TEST(ProcessWin32, ADrivesRootEndsWithItsOwnBackslash) {
  const InDirectory root("C:\\");
  EXPECT_EQ(currentDirectory().native, L"C:\\");
  EXPECT_EQ(joinPath(currentDirectory(), {L"drawing.txt"}).native, L"C:\\drawing.txt");
}

TEST(ProcessWin32, KeepsCharactersOutsideTheCodePage) {
  // A folder name with u umlaut, which code page 932 lacks, next to kanji.
  std::random_device random;
  const std::wstring name = L"diadim-\u56F3\u9762\u00FC-" + std::to_wstring(random());
  const fs::path directory = fs::temp_directory_path() / name;
  fs::create_directories(directory);
  {
    const InDirectory inside(directory);
    const std::wstring current = currentDirectory().native;
    const std::wstring& expected = name;
    ASSERT_GE(current.size(), expected.size());
    EXPECT_EQ(current.substr(current.size() - expected.size()), expected);
  }
  fs::remove(directory);
}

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

TEST(ProcessWin32, AMessageBoxOnlyWithoutConsoleOrStream) {
  EXPECT_EQ(textChannelFor(nullptr), TextChannel::messageBox);
  EXPECT_EQ(textChannelFor(INVALID_HANDLE_VALUE), TextChannel::messageBox);

  const Pipe pipe;
  EXPECT_EQ(textChannelFor(pipe.write), TextChannel::redirectedStream);
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  EXPECT_EQ(textChannelFor(nul), TextChannel::redirectedStream);
  CloseHandle(nul);
}

TEST(ProcessWin32, WritesTheLineToARedirectedErrorStreamInTheCodePage) {
  Pipe pipe;
  const HANDLE errorStream = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, pipe.write);
  const Message token{MessageId::token,
                      {integer("number", 5), nested("role", {MessageId::roleUnusedNumber})}};
  reportFailure({FailureKind::typeMismatch,
                 {MessageId::notANumber, {nested("what", token), quoted("text", U"\uFF11")}}},
                Language::english);
  SetStdHandle(STD_ERROR_HANDLE, errorStream);
  CloseHandle(pipe.write);
  pipe.write = nullptr;

  std::string written;
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(pipe.read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    written.append(buffer, got);
  }
  EXPECT_EQ(written,
            "diadim: type mismatch: token 5 (unused number) \"\x82\x50\" is not a number\r\n");
}

// A tool's output, as fitgen check writes its report in Japanese: to a
// redirected standard output in the code page, each line ended by CR LF, as
// Notepad and a code page 932 console read it.
TEST(ProcessWin32, ShowsATextOnARedirectedStandardOutputInTheCodePage) {
  Pipe pipe;
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, pipe.write);
  showText(StandardStream::output, U"\u554F\u984C\u70B9:\n  H7 \u00B10.01\n");
  SetStdHandle(STD_OUTPUT_HANDLE, output);
  CloseHandle(pipe.write);
  pipe.write = nullptr;

  std::string written;
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(pipe.read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    written.append(buffer, got);
  }
  EXPECT_EQ(written,
            "\x96\xE2\x91\xE8\x93\x5F:\r\n  H7 \x81\x7D"
            "0.01\r\n");
}

}  // namespace
}  // namespace diadim

#endif
