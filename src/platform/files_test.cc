#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "expect_failure.h"
#include "platform/code_page.h"
#include "platform/file_faults.h"
#include "platform/file_replacement.h"
#include "temporary_directory.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;
using testing::failsWith;

// Far above the files of these tests.
constexpr std::size_t kLimit = 1 << 20;

const std::string kHostContent = "hcw 2.5 3.5 5\r\nci 100 50 12.5\r\nhp2  115 70\r\n";
const std::string kAnswer = "lg1\r\nly3\r\nlt1\r\nlc2\r\n\r\n";

// A fresh directory for each test; the fault is reset so that no other test
// sees it.
class Files : public ::testing::Test {
 protected:
  void TearDown() override { injectFileFault(FileStep::none); }

  SystemPath pathOf(const std::string& name) const { return {(directory / name).native()}; }
  void write(const std::string& name, const std::string& bytes) const { folder.write(name, bytes); }
  std::string read(const std::string& name) const { return folder.read(name); }
  std::set<std::string> names() const { return folder.names(); }

  testing::TemporaryDirectory folder{"diadim-files-test-"};
  const fs::path& directory = folder.path();
};

TEST_F(Files, ReadsEveryByteOfALargeFile) {
  std::string content;
  for (int i = 0; content.size() < 200000; ++i) {
    content += "row " + std::to_string(i) + std::string(1, '\0') + "\x83\xd3\r\n";
  }
  write("fits.txt", content);
  EXPECT_EQ(readWholeFile(pathOf("fits.txt"), kLimit), content);
  write("empty.txt", "");
  EXPECT_EQ(readWholeFile(pathOf("empty.txt"), kLimit), "");
}

TEST_F(Files, AFileBeyondItsLimitIsRefusedBeforeItIsRead) {
  write("fits.txt", std::string(10, 'x'));
  EXPECT_EQ(readWholeFile(pathOf("fits.txt"), 10), std::string(10, 'x'));
  EXPECT_TRUE(
      failsWith([&] { readWholeFile(pathOf("fits.txt"), 9); }, FailureKind::fileCannotBeOpened,
                "fits.txt\" cannot be read: it holds 10 bytes, more than the 9 bytes such a "
                "file may have"));
}

TEST(NewFileName, IsShortAndOfOneLength) {
  const std::string name = newFileName();
  ASSERT_EQ(name.size(), 11u);
  EXPECT_EQ(name.substr(0, 3), "~dd");
  EXPECT_EQ(name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz", 3), std::string::npos);
  std::set<std::string> names;
  for (int i = 0; i < 100; ++i) {
    names.insert(newFileName());
  }
  EXPECT_EQ(names.size(), 100u);
}

TEST_F(Files, AFileThatCannotBeReadFailsAsCannotBeOpenedAndStaysAsItWas) {
  write("drawing.txt", kHostContent);
  fs::create_directory(directory / "folder");
  const struct {
    const char* name;
    const char* path;
    FileStep fault;
  } cases[] = {
      {"missing", "missing.txt", FileStep::none},
      {"a directory", "folder", FileStep::none},
      {"refused at opening", "drawing.txt", FileStep::openForReading},
      {"refused while reading", "drawing.txt", FileStep::read},
  };
  for (const auto& c : cases) {
    injectFileFault(c.fault);
    EXPECT_TRUE(failsWith([&] { readWholeFile(pathOf(c.path), kLimit); },
                          FailureKind::fileCannotBeOpened, c.path))
        << c.name;
    injectFileFault(FileStep::none);
    EXPECT_EQ(read("drawing.txt"), kHostContent) << c.name;
    EXPECT_EQ(names(), (std::set<std::string>{"drawing.txt", "folder"})) << c.name;
  }
}

TEST_F(Files, ReplacesTheFileWithAllTheBytesAndLeavesNoOtherFile) {
  write("drawing.txt", kHostContent);
  replaceFile(pathOf("drawing.txt"), kAnswer);
  EXPECT_EQ(read("drawing.txt"), kAnswer);
  // A shorter answer leaves nothing of the longer content behind.
  replaceFile(pathOf("drawing.txt"), "\r\n");
  EXPECT_EQ(read("drawing.txt"), "\r\n");
  EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"});
}

TEST_F(Files, CreatesAMissingFile) {
  replaceFile(pathOf("drawing.txt"), kAnswer);
  EXPECT_EQ(read("drawing.txt"), kAnswer);
  EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"});
}

#ifndef _WIN32
// Windows keeps no permission bits beyond read-only.
TEST_F(Files, TheAnswerKeepsThePermissionBitsOfTheFileItReplaces) {
  write("drawing.txt", kHostContent);
  const fs::perms hostBits = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::group_write;
  fs::permissions(directory / "drawing.txt", hostBits);
  replaceFile(pathOf("drawing.txt"), kAnswer);
  EXPECT_EQ(fs::status(directory / "drawing.txt").permissions(), hostBits);
}
#endif

TEST_F(Files, AReplacementThatFailsLeavesTheFileAsItWasAndNoNewFile) {
  const struct {
    const char* name;
    FileStep fault;
    FailureKind kind;
  } cases[] = {
      {"the new file cannot be created", FileStep::createNewFile, FailureKind::fileCannotBeOpened},
      {"the disk fills half-way", FileStep::write, FailureKind::fileCannotBeWritten},
      {"the flush fails", FileStep::flush, FailureKind::fileCannotBeWritten},
      {"the rename fails", FileStep::rename, FailureKind::fileCannotBeWritten},
  };
  for (const auto& c : cases) {
    write("drawing.txt", kHostContent);
    injectFileFault(c.fault);
    EXPECT_TRUE(
        failsWith([&] { replaceFile(pathOf("drawing.txt"), kAnswer); }, c.kind, "drawing.txt\""))
        << c.name;
    injectFileFault(FileStep::none);
    EXPECT_EQ(read("drawing.txt"), kHostContent) << c.name;
    EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"}) << c.name;
  }
}

// While another program holds the exchange file, the rename is tried again and
// the answer is written in place at last; each outcome leaves only the file.
TEST_F(Files, AFileHeldByAnotherProgramGetsTheAnswerOrStaysAsItWas) {
  const std::string halfAnswer = kAnswer.substr(0, kAnswer.size() / 2);
  const struct {
    const char* name;
    std::vector<std::pair<FileStep, int>> faults;
    const char* words;  // nullptr: the answer lands
    std::string content;
  } cases[] = {
      {"refused twice, then accepted", {{FileStep::renameInUse, 2}}, nullptr, kAnswer},
      {"refused throughout, then written in place",
       {{FileStep::renameInUse, kEveryTime}},
       nullptr,
       kAnswer},
      {"in place failing half-way, the host's content written back",
       {{FileStep::renameInUse, kEveryTime}, {FileStep::writeInPlace, kEveryTime}},
       "No space left on device; the file is left as it was",
       kHostContent},
      {"the write-back failing too",
       {{FileStep::renameInUse, kEveryTime},
        {FileStep::writeInPlace, kEveryTime},
        {FileStep::writeBack, kEveryTime}},
       "No space left on device; writing the host's content back failed too (Input/output error), "
       "so the file may hold "
       "part of the answer",
       halfAnswer + kHostContent.substr(halfAnswer.size())},
      {"the holder shares no writing",
       {{FileStep::renameInUse, kEveryTime}, {FileStep::openInPlace, kEveryTime}},
       "another program has the file open; the file is left as it was",
       kHostContent},
      {"the rename refused for another cause",
       {{FileStep::rename, kEveryTime}},
       "Input/output error; the file is left as it was",
       kHostContent},
  };
  for (const auto& c : cases) {
    write("drawing.txt", kHostContent);
    for (const auto& [step, times] : c.faults) {
      injectFileFault(step, times);
    }
    const auto replace = [&] { replaceFile(pathOf("drawing.txt"), kAnswer, kHostContent); };
    if (c.words == nullptr) {
      EXPECT_NO_THROW(replace()) << c.name;
    } else {
      EXPECT_TRUE(failsWith(
          replace, FailureKind::fileCannotBeWritten,
          "the answer cannot be written to " +
              quotedPathText(shownPath(pathOf("drawing.txt")), Language::english) + ": " + c.words))
          << c.name;
    }
    injectFileFault(FileStep::none);
    EXPECT_EQ(read("drawing.txt"), c.content) << c.name;
    EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"}) << c.name;
  }
}

TEST_F(Files, AFileInAMissingDirectoryCannotBeCreated) {
  EXPECT_TRUE(failsWith([&] { replaceFile(pathOf("missing/drawing.txt"), kAnswer); },
                        FailureKind::fileCannotBeOpened, "cannot be created"));
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace diadim
