#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "expect_failure.h"
#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/files.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;
using testing::failsWith;

// Far above the files of these tests.
constexpr std::size_t kLimit = 1 << 20;

const std::string kHostContent = "hcw 2.5 3.5 5\r\nci 100 50 12.5\r\n";
const std::string kAnswer = "lg1\r\nly3\r\nlt1\r\n\r\n";

// The system's calls as on a file system or system without the rename by
// handle (FAT, many network shares, Windows before 1809).
FileSystem movingByName() {
  FileSystem moving = systemFiles();
  moving.rename = twin::renameByMoving;
  return moving;
}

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
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(directory, ignored);
  }

  SystemPath pathOf(const std::wstring& name) const { return {(directory / name).wstring()}; }

  void write(const std::wstring& name, const std::string& bytes) const {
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
  EXPECT_EQ(readWholeFile(pathOf(name), kLimit), kHostContent);
  replaceFile(pathOf(name), kAnswer);
  EXPECT_EQ(read(name), kAnswer);
  EXPECT_EQ(fileCount(), 1u);
}

TEST_F(FilesWin32, SaysWhyAFileCannotBeRead) {
  fs::create_directory(directory / "folder");
  EXPECT_TRUE(failsWith([&] { readWholeFile(pathOf(L"missing.txt"), kLimit); },
                        FailureKind::fileCannotBeOpened, "No such file or directory"));
  EXPECT_TRUE(failsWith([&] { readWholeFile(pathOf(L"folder"), kLimit); },
                        FailureKind::fileCannotBeOpened, "Is a directory"));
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
  const HANDLE held = CreateFileW((directory / L"drawing.txt").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(failsWith([&] { replaceFile(pathOf(L"drawing.txt"), kAnswer, kHostContent); },
                        FailureKind::fileCannotBeWritten,
                        "another program has the file open; the file is left as it was"));
  CloseHandle(held);
  EXPECT_EQ(read(L"drawing.txt"), kHostContent);
  EXPECT_EQ(fileCount(), 1u);
}

// Without the rename by handle, the new file is closed and moved by its name.
// Beside a program that holds the drawing (sharing no removal) and a scanner
// that opens every new file once the moment it appears, each run answers in place
// and leaves no new file.
TEST_F(FilesWin32, TheMoveByNameLeavesNothingBesideAHolderAndAScanner) {
  std::atomic<bool> scanning{true};
  std::thread scanner([&] {
    const std::wstring pattern = (directory / L"~dd*").wstring();
    std::set<std::wstring> scanned;
    while (scanning) {
      WIN32_FIND_DATAW found;
      const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
      if (search == INVALID_HANDLE_VALUE) {
        continue;
      }
      do {
        if (!scanned.insert(found.cFileName).second) {
          continue;
        }
        const HANDLE file =
            CreateFileW((directory / found.cFileName).c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
          Sleep(20);
          CloseHandle(file);
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
  });
  for (int run = 0; run < 4; ++run) {
    write(L"drawing.txt", kHostContent);
    const HANDLE held = CreateFileW((directory / L"drawing.txt").c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    replaceFileWith(movingByName(), pathOf(L"drawing.txt"), kAnswer, kHostContent);
    CloseHandle(held);
    EXPECT_EQ(read(L"drawing.txt"), kAnswer) << "run " << run;
    EXPECT_EQ(fileCount(), 1u) << "run " << run;
  }
  scanning = false;
  scanner.join();
  // And without a holder the move replaces the file.
  write(L"drawing.txt", kHostContent);
  replaceFileWith(movingByName(), pathOf(L"drawing.txt"), kAnswer, kHostContent);
  EXPECT_EQ(read(L"drawing.txt"), kAnswer);
  EXPECT_EQ(fileCount(), 1u);
}

// Each way of renaming that the system has replaces the file that the run
// read and holds locked, and nothing is written in place: by the handle (Wine
// has the older form of it) and by a move.
TEST_F(FilesWin32, EachRenameReplacesTheFileThatWasReadAndIsHeld) {
  for (const bool byHandle : {true, false}) {
    const FileSystem system = byHandle ? systemFiles() : movingByName();
    write(L"drawing.txt", kHostContent);
    FileSystem watched = system;
    int inPlace = 0;
    watched.openInPlace = [&](const FilePlace& target) {
      ++inPlace;
      return system.openInPlace(target);
    };
    const FileContent host =
        readWholeFileWith(watched, pathOf(L"drawing.txt"), kLimit, FileRole::exchangeFile);
    replaceFileWith(watched, pathOf(L"drawing.txt"), kAnswer, host.bytes, host.asRead);
    EXPECT_EQ(read(L"drawing.txt"), kAnswer) << byHandle;
    EXPECT_EQ(inPlace, 0) << byHandle;
    EXPECT_EQ(fileCount(), 1u) << byHandle;
  }
}

// A program that holds the file for a moment without sharing it (a virus
// scanner) keeps it from being read only for that moment.
TEST_F(FilesWin32, AFileHeldForAMomentWithoutSharingIsRead) {
  write(L"drawing.txt", kHostContent);
  const HANDLE held = CreateFileW((directory / L"drawing.txt").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread holder([&] {
    Sleep(200);
    CloseHandle(held);
  });
  std::string content;
  try {
    content = readWholeFile(pathOf(L"drawing.txt"), kLimit, FileRole::exchangeFile);
  } catch (const Failure& failure) {
    ADD_FAILURE() << detailText(failure);
  }
  holder.join();
  EXPECT_EQ(content, kHostContent);
}

// The folder that was read is held until the answer is in: no program can
// move it away meanwhile.
TEST_F(FilesWin32, TheFolderThatWasReadCannotBeMovedUntilTheAnswerIsIn) {
  fs::create_directory(directory / L"job");
  write(L"job\\drawing.txt", kHostContent);
  const FileContent host =
      readFileWithPlace(pathOf(L"job\\drawing.txt"), kLimit, FileRole::exchangeFile);
  EXPECT_FALSE(MoveFileW((directory / L"job").c_str(), (directory / L"moved").c_str()));
  // Nor can the file itself be removed or renamed.
  EXPECT_FALSE(DeleteFileW((directory / L"job\\drawing.txt").c_str()));
  EXPECT_FALSE(MoveFileW((directory / L"job\\drawing.txt").c_str(),
                         (directory / L"job\\moved.txt").c_str()));
  replaceFile(pathOf(L"job\\drawing.txt"), kAnswer, host.bytes, host.asRead);
  EXPECT_EQ(read(L"job\\drawing.txt"), kAnswer);
}

// The answer replaces the file a symbolic link names, and the link stays.
TEST_F(FilesWin32, ALinkedFileIsAnsweredAndTheLinkKept) {
  fs::create_directory(directory / L"store");
  write(L"store\\drawing.txt", kHostContent);
  if (!CreateSymbolicLinkW((directory / L"drawing.txt").c_str(), L"store\\drawing.txt", 0)) {
    GTEST_SKIP() << "no symbolic links for this user here (" << GetLastError() << ")";
  }
  if (read(L"drawing.txt") != kHostContent) {
    GTEST_SKIP() << "a symbolic link that the system cannot open (Wine)";
  }
  try {
    const FileContent host =
        readFileWithPlace(pathOf(L"drawing.txt"), kLimit, FileRole::exchangeFile);
    replaceFile(pathOf(L"drawing.txt"), kAnswer, host.bytes, host.asRead);
  } catch (const Failure& failure) {
    FAIL() << detailText(failure);
  }
  const DWORD link = GetFileAttributesW((directory / L"drawing.txt").c_str());
  EXPECT_TRUE(link != INVALID_FILE_ATTRIBUTES && (link & FILE_ATTRIBUTE_REPARSE_POINT) != 0);
  EXPECT_EQ(read(L"store\\drawing.txt"), kAnswer);
  EXPECT_EQ(fileCount(), 2u);
}

TEST_F(FilesWin32, ADeviceNameIsNoFileAndFailsAtOnce) {
  for (const wchar_t* name : {L"AUX", L"COM1", L"nul", L"CON.txt", L"lpt9.fits.txt", L"PRN "}) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(failsWith([&] { readWholeFile(pathOf(name), kLimit); },
                          FailureKind::fileCannotBeOpened, "is not a file on disk"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  }
}

TEST_F(FilesWin32, TheAnswerKeepsTheAttributesOfTheFile) {
  write(L"drawing.txt", kHostContent);
  const std::wstring path = (directory / L"drawing.txt").wstring();
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                   FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
  // What the file system keeps of them (Wine keeps no "not content indexed").
  const DWORD before = GetFileAttributesW(path.c_str()) & kept;
  ASSERT_NE(before & FILE_ATTRIBUTE_HIDDEN, 0u);
  replaceFile(pathOf(L"drawing.txt"), kAnswer, kHostContent);
  EXPECT_EQ(read(L"drawing.txt"), kAnswer);
  EXPECT_EQ(GetFileAttributesW(path.c_str()) & kept, before);
  EXPECT_EQ(fileCount(), 1u);
}

TEST_F(FilesWin32, ALongNameInADeepFolderIsAnswered) {
  // A name of 235 characters, and a folder that takes the path beyond MAX_PATH.
  const std::wstring name = std::wstring(231, L'n') + L".txt";
  const fs::path deep = directory / std::wstring(120, L'd');
  fs::create_directories(deep);
  const SystemPath path{(deep / name).wstring()};
  ASSERT_GT(path.native.size(), static_cast<std::size_t>(MAX_PATH));
  replaceFile(path, kHostContent);
  EXPECT_EQ(readWholeFile(path, kLimit), kHostContent);
  replaceFile(path, kAnswer, kHostContent);
  EXPECT_EQ(readWholeFile(path, kLimit), kAnswer);
  EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace diadim

#endif
