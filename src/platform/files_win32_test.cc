/*
 * Runs readWholeFile and replaceFile against the real Windows file system; on other systems it
 * compiles to nothing. The fixture gives each test a temporary folder of its own and removes it
 * afterwards. The tests of replaceFile check the bytes under the target's name and then count the
 * folder's entries, since a count above one means that a replacement left its new file behind.
 */
#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "expect_failure.h"
#include "platform/files.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;
using testing::failsWith;

const std::string kHostContent = "hcw 2.5 3.5 5\r\nci 100 50 12.5\r\n";
const std::string kAnswer = "lg1\r\nly3\r\nlt1\r\n\r\n";

class FilesWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    directory = fs::temp_directory_path() / ("diadim-files-win32-" + std::to_string(random()));
    fs::create_directories(directory);
  }

  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(directory, ignored)) {
      // A read-only file can refuse deletion, and with the error ignored the folder would stay
      // behind unnoticed.
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(directory, ignored);
  }

  // Widens each UTF-16 unit to one character, which is right only for names without surrogate
  // pairs.
  Text pathOf(const std::wstring& name) const {
    const std::wstring path = (directory / name).wstring();
    return Text(path.begin(), path.end());
  }

  void write(const std::wstring& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so no handle of the test's own is
    // open when replaceFile runs.
    std::ofstream(directory / name, std::ios::binary) << bytes;
  }

  std::string read(const std::wstring& name) const {
    std::ifstream in(directory / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::size_t fileCount() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
  }

  fs::path directory;
};

TEST_F(FilesWin32, OpensFilesByTheirWideNames) {
  // u umlaut is not in code page 932: a path converted to it would name
  // another file.
  const std::wstring name = L"\u56F3\u9762\u00FC.txt";
  write(name, kHostContent);
  EXPECT_EQ(readWholeFile(pathOf(name)), kHostContent);
  // Without host bytes there is no writing in place to fall back on, so this passes only by the
  // rename.
  replaceFile(pathOf(name), kAnswer);
  EXPECT_EQ(read(name), kAnswer);
  EXPECT_EQ(fileCount(), 1u);
}

TEST_F(FilesWin32, SaysWhyAFileCannotBeRead) {
  fs::create_directory(directory / "folder");
  EXPECT_TRUE(failsWith([&] { readWholeFile(pathOf(L"missing.txt")); },
                        FailureKind::fileCannotBeOpened, "No such file or directory"));
  EXPECT_TRUE(failsWith([&] { readWholeFile(pathOf(L"folder")); }, FailureKind::fileCannotBeOpened,
                        "Is a directory"));
}

TEST_F(FilesWin32, AFileThatMayNotBeReplacedStaysAsItWas) {
  write(L"drawing.txt", kHostContent);
  ASSERT_TRUE(SetFileAttributesW((directory / L"drawing.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(failsWith([&] { replaceFile(pathOf(L"drawing.txt"), kAnswer, kHostContent); },
                        FailureKind::fileCannotBeWritten,
                        "the file is read-only; the file is left as it was"));
  EXPECT_EQ(read(L"drawing.txt"), kHostContent);
  EXPECT_EQ(fileCount(), 1u);
}

TEST_F(FilesWin32, AFileHeldOpenWithoutSharingStaysAsItWas) {
  write(L"drawing.txt", kHostContent);
  // Share mode 0 refuses both the rename and the later opening for writing in place, so no byte of
  // the file changes.
  const HANDLE held = CreateFileW((directory / L"drawing.txt").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(failsWith([&] { replaceFile(pathOf(L"drawing.txt"), kAnswer, kHostContent); },
                        FailureKind::fileCannotBeWritten,
                        "another program has the file open; the file is left as it was"));
  // Must come before the read, which the unshared handle would also refuse.
  CloseHandle(held);
  EXPECT_EQ(read(L"drawing.txt"), kHostContent);
  EXPECT_EQ(fileCount(), 1u);
}

}  // namespace
}  // namespace diadim

#endif
