/*
 * Checks on Windows how paths are joined and how the current directory is read. The joining cases
 * work on strings alone, while the others move the whole process into a real directory through
 * InDirectory, whose scope decides when the process moves back.
 */
#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/current_directory.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;

// Puts the process into the directory for one test and back afterwards.
class InDirectory {
 public:
  // previous_ is set before the body runs, so it holds the directory from before the move.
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

TEST(CurrentDirectoryWin32, JoinsWithOneBackslash) {
  EXPECT_EQ(kPathSeparator, L'\\');
  EXPECT_EQ(joined(L"C:\\work", L"a.txt"), L"C:\\work\\a.txt");
  EXPECT_EQ(joined(L"C:\\", L"a.txt"), L"C:\\a.txt");
  EXPECT_EQ(joined(L"\\\\server\\share\\", L"a.txt"), L"\\\\server\\share\\a.txt");
  EXPECT_EQ(joined(L"C:\\work", L"sub\\a.txt"), L"C:\\work\\sub\\a.txt");
}

TEST(CurrentDirectoryWin32, ADrivesRootEndsWithItsOwnBackslash) {
  const InDirectory root("C:\\");
  EXPECT_EQ(currentDirectory().native, L"C:\\");
  EXPECT_EQ(joinPath(currentDirectory(), {L"drawing.txt"}).native, L"C:\\drawing.txt");
}

TEST(CurrentDirectoryWin32, KeepsCharactersOutsideTheCodePage) {
  // A folder name with u umlaut, which code page 932 lacks, next to kanji.
  std::random_device random;
  // The random number keeps runs that share the temporary directory apart.
  const std::wstring name = L"diadim-\u56F3\u9762\u00FC-" + std::to_wstring(random());
  const fs::path directory = fs::temp_directory_path() / name;
  fs::create_directories(directory);
  {
    // The inner block ends before the removal below, because Windows does not remove a directory
    // that is a process's current one.
    const InDirectory inside(directory);
    const std::wstring current = currentDirectory().native;
    const std::wstring& expected = name;
    // Guards the unsigned subtraction below, which would wrap if the path were shorter than the
    // name. Only the end is compared, so the test does not depend on how the system spells the
    // temporary directory.
    ASSERT_GE(current.size(), expected.size());
    EXPECT_EQ(current.substr(current.size() - expected.size()), expected);
  }
  fs::remove(directory);
}

}  // namespace
}  // namespace diadim

#endif
