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
  explicit InDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
  }
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

TEST(CurrentDirectoryWin32, JoinsWithOneBackslash) {
  EXPECT_EQ(kPathSeparator, U'\\');
  EXPECT_EQ(joinPath(U"C:\\work", U"a.txt"), U"C:\\work\\a.txt");
  EXPECT_EQ(joinPath(U"C:\\", U"a.txt"), U"C:\\a.txt");
  EXPECT_EQ(joinPath(U"\\\\server\\share\\", U"a.txt"), U"\\\\server\\share\\a.txt");
  EXPECT_EQ(joinPath(U"C:\\work", U"sub\\a.txt"), U"C:\\work\\sub\\a.txt");
}

TEST(CurrentDirectoryWin32, ADrivesRootEndsWithItsOwnBackslash) {
  const InDirectory root("C:\\");
  EXPECT_EQ(currentDirectory(), U"C:\\");
  EXPECT_EQ(joinPath(currentDirectory(), U"drawing.txt"), U"C:\\drawing.txt");
}

TEST(CurrentDirectoryWin32, KeepsCharactersOutsideTheCodePage) {
  // A folder name with u umlaut, which code page 932 lacks, next to kanji.
  std::random_device random;
  const std::wstring name = L"diadim-\u56F3\u9762\u00FC-" + std::to_wstring(random());
  const fs::path directory = fs::temp_directory_path() / name;
  fs::create_directories(directory);
  {
    const InDirectory inside(directory);
    const Text current = currentDirectory();
    const Text expected = Text(name.begin(), name.end());
    ASSERT_GE(current.size(), expected.size());
    EXPECT_EQ(current.substr(current.size() - expected.size()), expected);
  }
  fs::remove(directory);
}

}  // namespace
}  // namespace diadim

#endif
