#include "platform/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "expect_failure.h"
#include "file_faults.h"
#include "platform/file_replacement.h"
#include "temporary_directory.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <ctime>

#include "file_flags.h"
#endif

namespace diadim {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::failsWith;
using testing::FaultyFiles;
using testing::FileFault;
using testing::FileStep;
using testing::kEveryTime;

// Far above the files of these tests.
constexpr std::size_t kLimit = 1 << 20;

// The two lengths matter to the tests below: this content is 44 bytes (15 + 16 + 13) and the
// answer 22. The answer must stay the shorter one, or the write in place would have nothing to pad
// and nothing to cut.
const std::string kHostContent = "hcw 2.5 3.5 5\r\nci 100 50 12.5\r\nhp2  115 70\r\n";
const std::string kAnswer = "lg1\r\nly3\r\nlt1\r\nlc2\r\n\r\n";

// The answer as the write in place sends it: followed by empty lines up to the
// length of the host's content.
std::string paddedAnswer() {
  return paddedWithEmptyLines(kAnswer, kHostContent.size());
}

// A fresh directory for each test.
class Files : public ::testing::Test {
 protected:
  // Built from the path's native string, so the name reaches the system in its own character type
  // with no conversion in between.
  SystemPath pathOf(const std::string& name) const { return {(directory / name).native()}; }
  void write(const std::string& name, const std::string& bytes) const { folder.write(name, bytes); }
  std::string read(const std::string& name) const { return folder.read(name); }
  std::set<std::string> names() const { return folder.names(); }
  // The whole message for drawing.txt in English up to the given reason, so that a case using it
  // also checks the path and its quoting, not the reason alone.
  std::string cannotWrite(const std::string& reason) const {
    return "the answer cannot be written to " +
           quotedPathText(shownPath(pathOf("drawing.txt")), Language::english) + ": " + reason;
  }

  // Must stay declared before directory: members are initialised in the order of declaration, and
  // directory is a reference to what this one's path() returns.
  testing::TemporaryDirectory folder{"diadim-files-test-"};
  const fs::path& directory = folder.path();
};

// Each row carries a NUL, two bytes beyond ASCII and a CR LF, so a read that stops at a NUL or
// translates line ends gives other bytes. The NUL is added as a string of its own because a
// literal would end there.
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

// The limit itself is still allowed: 10 bytes pass with a limit of 10 and fail with 9. In the
// second read the read step is set to fail, so getting the message about the size, and not one
// about the failed read, shows that the size was checked first.
TEST_F(Files, AFileBeyondItsLimitIsRefusedBeforeItIsRead) {
  write("fits.txt", std::string(10, 'x'));
  EXPECT_EQ(readWholeFile(pathOf("fits.txt"), 10), std::string(10, 'x'));
  FaultyFiles files({{FileStep::read}});
  EXPECT_TRUE(failsWith(
      [&] { readWholeFileWith(files.system(), pathOf("fits.txt"), 9, FileRole::fitTable); },
      FailureKind::fileCannotBeOpened,
      "fits.txt\" cannot be read: it holds 10 bytes, more than the 9 bytes such a file may have"));
}

// Three characters of prefix and eight random ones make the 11. The names that must not be
// recognised each break one rule: no random part, seven characters, nine, capitals, a dot, another
// prefix. The sweep of leftovers relies on this test of names, so loosening it could let a user's
// file be removed.
TEST(NewFileName, IsShortOfOneLengthAndKnownAgain) {
  const std::string name = newFileName();
  ASSERT_EQ(name.size(), 11u);
  EXPECT_EQ(name.substr(0, 3), "~dd");
  EXPECT_EQ(name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz", 3), std::string::npos);
  std::set<std::string> names;
  for (int i = 0; i < 100; ++i) {
    names.insert(newFileName());
    // Copying the name character by character works whatever character type SystemString has, as
    // the name is plain ASCII.
    EXPECT_TRUE(isNewFileName(SystemString(name.begin(), name.end())));
  }
  EXPECT_EQ(names.size(), 100u);
  for (const char* other :
       {"~dd", "~dd1234567", "~dd123456789", "~ddABCDEFGH", "~dd1234567.", "~de12345678"}) {
    const std::string text = other;
    EXPECT_FALSE(isNewFileName(SystemString(text.begin(), text.end()))) << other;
  }
}

// The first two cases fail through the file system itself, the last two through a fault at opening
// and at reading. The path serves as the expected words too, so the message has to name the file.
TEST_F(Files, AFileThatCannotBeReadFailsAsCannotBeOpenedAndStaysAsItWas) {
  write("drawing.txt", kHostContent);
  fs::create_directory(directory / "folder");
  const struct {
    const char* name;
    const char* path;
    std::vector<FileFault> faults;
  } cases[] = {
      {"missing", "missing.txt", {}},
      {"a directory", "folder", {}},
      {"refused at opening", "drawing.txt", {{FileStep::openForReading, CallOutcome::refused}}},
      {"refused while reading", "drawing.txt", {{FileStep::read}}},
  };
  for (const auto& c : cases) {
    FaultyFiles files(c.faults);
    EXPECT_TRUE(failsWith(
        [&] { readWholeFileWith(files.system(), pathOf(c.path), kLimit, FileRole::someFile); },
        FailureKind::fileCannotBeOpened, c.path))
        << c.name;
    EXPECT_EQ(read("drawing.txt"), kHostContent) << c.name;
    EXPECT_EQ(names(), (std::set<std::string>{"drawing.txt", "folder"})) << c.name;
  }
}

TEST_F(Files, ReplacesTheFileWithAllTheBytesAndLeavesNoOtherFile) {
  // The second replace below gives no host bytes, so both forms of the call are covered. Its
  // answer is 2 bytes against the 22 already there, which would show any tail left uncut.
  write("drawing.txt", kHostContent);
  replaceFile(pathOf("drawing.txt"), kAnswer, kHostContent);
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

#ifdef __linux__
// The new file has no name while it is written: a run killed then leaves
// nothing. It gets one only between the link and the rename.
TEST_F(Files, TheNewFileHasNoNameWhileItIsWritten) {
  write("drawing.txt", kHostContent);
  FaultyFiles files;
  std::vector<std::set<std::string>> seen;
  files.watch = [&](FileStep step) {
    if (step == FileStep::takeAttributes || step == FileStep::flush || step == FileStep::rename) {
      seen.push_back(names());
    }
  };
  replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, kHostContent);
  EXPECT_EQ(read("drawing.txt"), kAnswer);
  const std::vector<std::set<std::string>> onlyTheFile(3, {"drawing.txt"});
  EXPECT_EQ(seen, onlyTheFile);
}
#endif

#ifdef __linux__
// The system's calls as on a file system that has no files without a name
// (vfat, network file systems).
FileSystem withNamedNewFiles() {
  FileSystem named = systemFiles();
  named.createNewFile = twin::createNamedNewFile;
  return named;
}

// Where the file system has no files without a name, the new file has one
// while it is written, and TERM, INT or HUP remove it before the run ends with
// the same signal. Each run is a process of its own, ended by the signal as
// the answer is flushed.
TEST_F(Files, WithoutUnnamedFilesAnEndingSignalRemovesTheNamedNewFile) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    write("drawing.txt", kHostContent);
    const pid_t child = fork();
    if (child == 0) {
      std::signal(signal, SIG_DFL);
      FaultyFiles files({}, withNamedNewFiles());
      files.watch = [&](FileStep step) {
        if (step == FileStep::flush) {
          // The new file has its name beside the exchange file.
          _exit(names().size() == 2 && raise(signal) == 0 ? 3 : 4);
        }
      };
      replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, kHostContent);
      _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << strsignal(signal) << ": status " << status;
    EXPECT_EQ(read("drawing.txt"), kHostContent) << strsignal(signal);
    EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"}) << strsignal(signal);
  }
}
#endif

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

// Every way a step can fail, once, always or half-way, with what the file
// holds then; no outcome leaves another file beside it.
TEST_F(Files, EachFailingStepGivesTheAnswerOrLeavesTheFileAsItWas) {
  const std::string padded = paddedAnswer();
  // What the file holds when the write in place stops half-way and the write-back fails as well.
  // Half of the 44 padded bytes is 22, which is just the length of the answer, so the file has the
  // whole answer followed by the host's bytes from offset 22 on, starting at "50 12.5".
  const std::string halfWrittenBack =
      padded.substr(0, padded.size() / 2) + kHostContent.substr(padded.size() / 2);
  // The outcome of a failing step decides the path, not the step alone. A new file refused or
  // without room leads to the write in place, while one that fails for another cause ends the run.
  // A rename in use is retried and then done in place, a refused one goes in place at once, a
  // failed one stops. Once the write in place has begun, a failure leads to the write-back, and
  // the message depends on how far that got.
  const struct {
    const char* name;
    std::vector<FileFault> faults;
    std::optional<FailureKind> kind;  // none: answered
    // Looked at only when a failure is expected; left empty for the answered cases.
    std::string words;
    std::string content;
    // The write in place needs the host's bytes to be able to undo itself. The two cases where the
    // disk fills half-way differ in this alone: with the bytes the run ends answered, without them
    // it stops and leaves the file untouched.
    bool hostBytesGiven = true;
  } cases[] = {
      {"the new file cannot be created",
       {{FileStep::createNewFile}},
       FailureKind::fileCannotBeOpened,
       "a new file beside",
       kHostContent},
      {"a folder that takes no new file: in place",
       {{FileStep::createNewFile, CallOutcome::refused}},
       {},
       "",
       kAnswer},
      {"no room for a new file: in place",
       {{FileStep::createNewFile, CallOutcome::noRoom}},
       {},
       "",
       kAnswer},
      {"the owner and bits cannot be taken",
       {{FileStep::takeAttributes}},
       FailureKind::fileCannotBeWritten,
       cannotWrite("Input/output error; the file is left as it was"),
       kHostContent},
      {"the write fails half-way",
       {{FileStep::write, CallOutcome::failed, kEveryTime, true}},
       FailureKind::fileCannotBeWritten,
       cannotWrite("Input/output error; the file is left as it was"),
       kHostContent},
      {"the disk fills half-way: in place in the freed blocks",
       {{FileStep::write, CallOutcome::noRoom, kEveryTime, true}},
       {},
       "",
       kAnswer},
      {"the disk fills half-way, and no host bytes to write back",
       {{FileStep::write, CallOutcome::noRoom, kEveryTime, true}},
       FailureKind::fileCannotBeWritten,
       cannotWrite("No space left on device; the file is left as it was"),
       kHostContent,
       false},
      {"the disk fills at the flush: in place",
       {{FileStep::flush, CallOutcome::noRoom}},
       {},
       "",
       kAnswer},
      {"the flush fails",
       {{FileStep::flush}},
       FailureKind::fileCannotBeWritten,
       cannotWrite("Input/output error; the file is left as it was"),
       kHostContent},
      {"the rename refused twice for use, then accepted",
       {{FileStep::rename, CallOutcome::inUse, 2}},
       {},
       "",
       kAnswer},
      {"held throughout: in place after the retries",
       {{FileStep::rename, CallOutcome::inUse}},
       {},
       "",
       kAnswer},
      {"the rename refused for permission (a sticky folder): in place",
       {{FileStep::rename, CallOutcome::refused}},
       {},
       "",
       kAnswer},
      {"the rename fails for another cause",
       {{FileStep::rename}},
       FailureKind::fileCannotBeWritten,
       cannotWrite("Input/output error; the file is left as it was"),
       kHostContent},
      {"in place failing half-way: the host's content written back",
       {{FileStep::rename, CallOutcome::inUse},
        {FileStep::writeInPlace, CallOutcome::noRoom, kEveryTime, true}},
       FailureKind::fileCannotBeWritten,
       cannotWrite("No space left on device; the file is left as it was"),
       kHostContent},
      {"in place, the cut failing: written back",
       {{FileStep::createNewFile, CallOutcome::refused}, {FileStep::cutInPlace}},
       FailureKind::fileCannotBeWritten,
       cannotWrite("Input/output error; the file is left as it was"),
       kHostContent},
      {"the write-back failing too",
       {{FileStep::rename, CallOutcome::inUse},
        {FileStep::writeInPlace, CallOutcome::noRoom, kEveryTime, true},
        {FileStep::writeBack}},
       FailureKind::fileCannotBeWritten,
       cannotWrite("No space left on device; writing the host's content back failed too "
                   "(Input/output error), so the file may hold part of the answer"),
       halfWrittenBack},
      {"the attributes cannot be given on this file system: in place",
       {{FileStep::takeAttributes, CallOutcome::unsupported}},
       {},
       "",
       kAnswer},
      {"the new file cannot take the owner or a kept attribute: in place",
       {{FileStep::takeAttributes, CallOutcome::refused}},
       {},
       "",
       kAnswer},
      {"the rename refused on a mount point: in place",
       {{FileStep::rename, CallOutcome::refused}},
       {},
       "",
       kAnswer},
      {"in place, the cut and the write-back failing: the answer whole",
       {{FileStep::createNewFile, CallOutcome::refused},
        {FileStep::cutInPlace},
        {FileStep::writeBack}},
       FailureKind::fileCannotBeWritten,
       "for certain: Input/output error; writing the host's content back failed too "
       "(Input/output error), so the file holds the whole answer",
       padded},
      {"the holder shares no writing",
       {{FileStep::rename, CallOutcome::inUse}, {FileStep::openInPlace, CallOutcome::inUse}},
       FailureKind::fileCannotBeWritten,
       cannotWrite("another program has the file open; the file is left as it was"),
       kHostContent},
  };
  for (const auto& c : cases) {
    write("drawing.txt", kHostContent);
    FaultyFiles files(c.faults);
    // Kept as a callable because it is run either bare or by failsWith. The optional view points
    // at a constant that outlives the call.
    const auto replace = [&] {
      replaceFileWith(
          files.system(), pathOf("drawing.txt"), kAnswer,
          c.hostBytesGiven ? std::optional<std::string_view>(kHostContent) : std::nullopt);
    };
    if (!c.kind) {
      EXPECT_NO_THROW(replace()) << c.name;
    } else {
      EXPECT_TRUE(failsWith(replace, *c.kind, c.words)) << c.name;
    }
    EXPECT_EQ(read("drawing.txt"), c.content) << c.name;
    EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"}) << c.name;
    // Checked after failures too: a hold not released when an exception leaves the replace would
    // keep the process deaf to TERM, INT and HUP from then on.
    EXPECT_FALSE(files.signalsHeld()) << c.name;
  }
}

TEST_F(Files, TheRetryPausesAboutASecondInAllWithoutWaitingInTests) {
  write("drawing.txt", kHostContent);
  FaultyFiles twice({{FileStep::rename, CallOutcome::inUse, 2}});
  replaceFileWith(twice.system(), pathOf("drawing.txt"), kAnswer, kHostContent);
  EXPECT_EQ(twice.renames(), 3);
  EXPECT_EQ(twice.paused(), 30ms);
  FaultyFiles throughout({{FileStep::rename, CallOutcome::inUse}});
  replaceFileWith(throughout.system(), pathOf("drawing.txt"), kAnswer, kHostContent);
  EXPECT_EQ(throughout.paused(), 1000ms);
  EXPECT_EQ(throughout.renames(), 8);
  // The read of a file that another program holds for a moment without
  // sharing it (Windows), the same way.
  FaultyFiles heldTwice({{FileStep::openForReading, CallOutcome::inUse, 2}});
  EXPECT_EQ(
      readWholeFileWith(heldTwice.system(), pathOf("drawing.txt"), kLimit, FileRole::exchangeFile)
          .bytes,
      kAnswer);
  EXPECT_EQ(heldTwice.paused(), 30ms);
  FaultyFiles heldThroughout({{FileStep::openForReading, CallOutcome::inUse}});
  EXPECT_TRUE(failsWith(
      [&] {
        readWholeFileWith(heldThroughout.system(), pathOf("drawing.txt"), kLimit,
                          FileRole::fitTable);
      },
      FailureKind::fileCannotBeOpened, "another program has the file open"));
  EXPECT_EQ(heldThroughout.paused(), 1000ms);
}

// A run killed after the answer went into the file itself but before the cut
// leaves the whole answer followed by empty lines, never the host's records
// after the answer; TERM, INT and HUP wait for the cut.
TEST_F(Files, AKillBetweenTheWriteInPlaceAndTheCutLeavesTheWholeAnswer) {
  write("drawing.txt", kHostContent);
  bool heldAtTheCut = false;
  // The refused new file forces the write in place. The last value of the second fault makes the
  // cut end the run by throwing RunKilled instead of returning a failure.
  FaultyFiles files({{FileStep::createNewFile, CallOutcome::refused},
                     {FileStep::cutInPlace, CallOutcome::failed, kEveryTime, false, true}});
  files.watch = [&](FileStep step) {
    if (step == FileStep::cutInPlace) {
      heldAtTheCut = files.signalsHeld();
    }
  };
  EXPECT_THROW(replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, kHostContent),
               testing::RunKilled);
  EXPECT_TRUE(heldAtTheCut);
  // The content also shows that nothing was written back: a killed run gets no chance to, so
  // RunKilled has to pass through the replace without being handled as an ordinary failure.
  EXPECT_EQ(read("drawing.txt"), paddedAnswer());
  EXPECT_EQ(read("drawing.txt").substr(0, kAnswer.size()), kAnswer);
  EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"});
}

// A file of two names is answered in place, so that both see the answer.
TEST_F(Files, AFileOfTwoNamesIsAnsweredUnderBoth) {
  write("drawing.txt", kHostContent);
  // Both names now lead to one file. A rename would put a new file under drawing.txt only and
  // leave other.txt with the old content, which is why no rename may be counted below.
  fs::create_hard_link(directory / "drawing.txt", directory / "other.txt");
  FaultyFiles files;
  replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, kHostContent);
  EXPECT_EQ(read("drawing.txt"), kAnswer);
  EXPECT_EQ(read("other.txt"), kAnswer);
  EXPECT_EQ(files.renames(), 0);
  EXPECT_EQ(names(), (std::set<std::string>{"drawing.txt", "other.txt"}));
}

// After an answer, the new files that earlier runs left in the folder over an
// hour ago go; nothing else does.
TEST_F(Files, LeftoversOfEarlierRunsGoAndNothingElse) {
  write("drawing.txt", kHostContent);
  const auto hoursAgo = fs::file_time_type::clock::now() - 2h;
  for (const char* name : {"~dd0a1b2c3d", "~dd12345678", "~ddzzzzzzzz"}) {
    write(name, kAnswer);
  }
  // The times are set after the writing, which would otherwise make the files new again. The third
  // name, ~dd12345678, keeps its fresh time and has to stay: it might belong to a run still under
  // way.
  fs::last_write_time(directory / "~dd0a1b2c3d", hoursAgo);
  fs::last_write_time(directory / "~ddzzzzzzzz", hoursAgo);
  // Of another name, or no regular file: they stay, however old.
  for (const char* name : {"~dd1234567", "~ddABCDEFGH", "~dd1234567x.txt", "notes.txt"}) {
    write(name, kAnswer);
    fs::last_write_time(directory / name, hoursAgo);
  }
  // The name fits the pattern of a new file, with eight small letters and digits after the prefix,
  // so only the check for a regular file keeps it here.
  fs::create_directory(directory / "~ddfolder00");
#ifndef _WIN32
  // Elsewhere the folder is made old as well, so that its age cannot be what saves it. On Windows
  // it keeps its fresh time.
  fs::last_write_time(directory / "~ddfolder00", hoursAgo);
#endif

  replaceFile(pathOf("drawing.txt"), kAnswer, kHostContent);
  EXPECT_EQ(read("drawing.txt"), kAnswer);
  EXPECT_EQ(names(),
            (std::set<std::string>{"drawing.txt", "~dd12345678", "~dd1234567", "~ddABCDEFGH",
                                   "~dd1234567x.txt", "notes.txt", "~ddfolder00"}));
}

// The advice follows from how the refusal ended: a file another program holds
// throughout is to be closed there; a permission the user lacks is checked.
TEST_F(Files, AFileHeldByAnotherProgramIsAdvisedToBeClosed) {
  // Each case closes both ways to the file, the new file or its rename and then the opening in
  // place. The hint follows the outcome of the last refusal: the second and third cases differ
  // only there, and get different advice.
  const struct {
    const char* name;
    std::vector<FileFault> faults;
    Message hint;
  } cases[] = {
      {"held throughout, shared with no writing",
       {{FileStep::rename, CallOutcome::inUse}, {FileStep::openInPlace, CallOutcome::inUse}},
       {MessageId::hintFileInUse}},
      {"no new file, and held",
       {{FileStep::createNewFile, CallOutcome::refused},
        {FileStep::openInPlace, CallOutcome::inUse}},
       {MessageId::hintFileInUse}},
      {"no new file, and no permission to write",
       {{FileStep::createNewFile, CallOutcome::refused},
        {FileStep::openInPlace, CallOutcome::refused}},
       {kindHint(FailureKind::fileCannotBeWritten)}},
  };
  for (const auto& c : cases) {
    write("drawing.txt", kHostContent);
    FaultyFiles files(c.faults);
    // Caught by hand because the hint is taken from the Failure itself. If nothing is thrown,
    // ADD_FAILURE reports it, as the checks in the handler would then be skipped silently.
    try {
      replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, kHostContent);
      ADD_FAILURE() << c.name << ": answered";
    } catch (const Failure& failure) {
      for (const Language language : {Language::japanese, Language::english}) {
        EXPECT_EQ(messageText(hintOf(failure), language), messageText(c.hint, language)) << c.name;
      }
    }
    EXPECT_EQ(read("drawing.txt"), kHostContent) << c.name;
  }
}

// A refusal that no wait makes pass is not tried again.
TEST_F(Files, ARefusedRenameIsNotRetried) {
  write("drawing.txt", kHostContent);
  FaultyFiles files({{FileStep::rename, CallOutcome::refused}});
  replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, kHostContent);
  EXPECT_EQ(read("drawing.txt"), kAnswer);
  // One rename and no pause, against the eight renames for a file held throughout; the answer
  // arrives through the write in place.
  EXPECT_EQ(files.renames(), 1);
  EXPECT_EQ(files.paused(), 0ms);
}

// Only a write of one page at most is whole or nothing under a kill; a larger
// file that must be written in place stays as it was.
TEST_F(Files, InPlaceOnlyUpToOnePage) {
  // What counts is the padded answer, which the message reports. The sizes are even because the
  // padding adds two bytes at a time to 22: 2037 pairs give 4096 and 2038 give 4098, so the length
  // written equals hostSize. A host of 4097 bytes would take 4098 and the expected message would
  // no longer fit.
  const struct {
    const char* name;
    std::size_t hostSize;
    bool twoNames;
    bool answered;
  } cases[] = {
      {"one page, no new file", 4096, false, true},
      {"two bytes over a page, no new file", 4098, false, false},
      {"two bytes over a page, two names", 4098, true, false},
      {"a large file of two names", 1 << 20, true, false},
  };
  for (const auto& c : cases) {
    // Emptied for each case, since creating the hard link fails when other.txt is still there from
    // the case before.
    fs::remove_all(directory);
    fs::create_directories(directory);
    std::string host = kHostContent;
    host.resize(c.hostSize, ' ');
    write("drawing.txt", host);
    if (c.twoNames) {
      fs::create_hard_link(directory / "drawing.txt", directory / "other.txt");
    }
    // The refusal matters for the cases of one name, which would otherwise be answered by a
    // rename. A file of two names goes in place even without it.
    FaultyFiles files({{FileStep::createNewFile, CallOutcome::refused}});
    const auto replace = [&] {
      replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, host);
    };
    if (c.answered) {
      EXPECT_NO_THROW(replace()) << c.name;
      EXPECT_EQ(read("drawing.txt"), kAnswer) << c.name;
    } else {
      EXPECT_TRUE(failsWith(replace, FailureKind::fileCannotBeWritten,
                            "writing into the file itself is safe only for a file of 4096 bytes "
                            "at most, which one write gives whole (it takes " +
                                std::to_string(c.hostSize) + " bytes); the file is left as it was"))
          << c.name;
      EXPECT_EQ(read("drawing.txt"), host) << c.name;
    }
    EXPECT_EQ(names().count("drawing.txt"), 1u) << c.name;
    EXPECT_EQ(names().size(), c.twoNames ? 2u : 1u) << c.name;
  }
}

// Another program that changes the file after the run opened it keeps its
// content, however it changes it: while the run reads it, at the start of the
// replace, just before the rename, and before the write in place.
TEST_F(Files, AChangeByAnotherProgramAfterTheReadIsKept) {
  const std::string changed = "hcw 2.5 3.5 5\r\nci 100 50 13\r\n";
  const std::string sameSize = "hcw 2.5 3.5 5\r\nci 100 50 12.6\r\nhp2  115 70\r\n";
  const fs::path file = directory / "drawing.txt";
  const struct {
    const char* name;
    std::function<void()> change;
    std::string content;
  } changes[] = {
      {"rewritten", [&] { write("drawing.txt", changed); }, changed},
      // Within one tick of a file system's clock, as it looks to a program that
      // sets the write time back.
      {"rewritten to the same size, its write time set back",
       [&] {
         const fs::file_time_type written = fs::last_write_time(file);
         write("drawing.txt", sameSize);
         fs::last_write_time(file, written);
       },
       sameSize},
#ifndef _WIN32
      // Windows keeps a file that the run holds open from being replaced.
      {"replaced by a new file",
       [&] {
         write("other.txt", changed);
         fs::rename(directory / "other.txt", file);
       },
       changed},
#endif
  };
  const struct {
    const char* name;
    std::optional<FileStep> changedAt;  // none: before the replace starts
    std::vector<FileFault> faults;
  } moments[] = {
      {"while it is read", FileStep::read, {}},
      {"before the replace", std::nullopt, {}},
      {"while the new file is written", FileStep::flush, {}},
      {"before the write in place",
       FileStep::openInPlace,
       {{FileStep::createNewFile, CallOutcome::refused}}},
  };
  for (const auto& change : changes) {
    for (const auto& moment : moments) {
      const std::string name = std::string(change.name) + ", " + moment.name;
      write("drawing.txt", kHostContent);
      FaultyFiles files(moment.faults);
      bool done = false;
      files.watch = [&](FileStep step) {
        if (moment.changedAt == step && !done) {
          done = true;
          change.change();
        }
      };
      const FileContent host =
          readWholeFileWith(files.system(), pathOf("drawing.txt"), kLimit, FileRole::exchangeFile);
      EXPECT_TRUE(host.asRead.identity.known) << name;
      if (!moment.changedAt) {
        change.change();
      }
      EXPECT_TRUE(failsWith(
          [&] {
            replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, host.bytes,
                            host.asRead);
          },
          FailureKind::fileCannotBeWritten,
          "another program changed the file after diadim read it; the file is left as that "
          "program wrote it"))
          << name;
      EXPECT_EQ(read("drawing.txt"), change.content) << name;
      EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"}) << name;
    }
  }
}

// Two runs on one file at once: the second waits for the first to end, then
// reads the first one's answer, or fails since the file it read was answered
// meanwhile; or it gives up after its wait. Either way no answer is lost, on
// either route. On Windows the first run lets go of the file it read (and its
// lock) just before the rename, which its own handle would refuse: a second
// run that takes the file in that moment answers first, and the first fails
// clean, its answer not written over the second's.
TEST_F(Files, OfTwoRunsOnOneFileAtOnceNoAnswerIsLost) {
  const std::string secondAnswer = "lg2\r\nly1\r\n\r\n";
  for (const bool twoNames : {false, true}) {
    for (const bool firstEndsInTime : {true, false}) {
      const std::string name = std::string(twoNames ? "in place" : "by a new file") +
                               (firstEndsInTime ? ", the first ends in time" : ", it does not");
      fs::remove_all(directory);
      fs::create_directories(directory);
      write("drawing.txt", kHostContent);
      if (twoNames) {
        fs::create_hard_link(directory / "drawing.txt", directory / "other.txt");
      }
      std::optional<FileContent> first =
          readFileWithPlace(pathOf("drawing.txt"), kLimit, FileRole::exchangeFile);
      // The second run, with real pauses or with the pauses of the test.
      FaultyFiles faulty;
      FileSystem second = firstEndsInTime ? systemFiles() : faulty.system();
      std::promise<void> triedTheLock;
      const auto lock = second.lock;
      second.lock = [&, tried = false](FileHandle file) mutable {
        const CallResult result = lock(file);
        if (!std::exchange(tried, true)) {
          triedTheLock.set_value();
        }
        return result;
      };
      std::string secondRead;
      auto secondRun = std::async(std::launch::async, [&] {
        const FileContent host =
            readWholeFileWith(second, pathOf("drawing.txt"), kLimit, FileRole::exchangeFile);
        secondRead = host.bytes;
        replaceFileWith(second, pathOf("drawing.txt"), secondAnswer, host.bytes, host.asRead);
      });
      triedTheLock.get_future().wait();
      if (!firstEndsInTime) {
        EXPECT_TRUE(failsWith([&] { secondRun.get(); }, FailureKind::fileCannotBeOpened,
                              "most likely another run of diadim on the same file"))
            << name;
        EXPECT_EQ(faulty.paused(), 2000ms) << name;
      }
      std::optional<Failure> firstFailed;
      try {
        replaceFile(pathOf("drawing.txt"), kAnswer, first->bytes, first->asRead);
      } catch (const Failure& failure) {
        firstFailed = failure;
      }
      first.reset();
#ifndef _WIN32
      EXPECT_FALSE(firstFailed) << name;
#endif
      if (firstFailed) {
        EXPECT_EQ(firstFailed->kind, FailureKind::fileCannotBeWritten)
            << name << ": " << detailText(*firstFailed);
        EXPECT_NO_THROW(secondRun.get()) << name;
        EXPECT_EQ(secondRead, kHostContent) << name;
        EXPECT_EQ(read("drawing.txt"), secondAnswer) << name;
      } else if (firstEndsInTime) {
        try {
          secondRun.get();
          EXPECT_EQ(secondRead, kAnswer) << name;
          EXPECT_EQ(read("drawing.txt"), secondAnswer) << name;
        } catch (const Failure& failure) {
          EXPECT_NE(detailText(failure).find("another program changed the file"), std::string::npos)
              << name << ": " << detailText(failure);
          EXPECT_EQ(read("drawing.txt"), kAnswer) << name;
        }
      } else {
        EXPECT_EQ(read("drawing.txt"), kAnswer) << name;
      }
      EXPECT_EQ(names().size(), twoNames ? 2u : 1u) << name;
    }
  }
}

#ifndef _WIN32
// A folder renamed during the run, and another put in its place: the answer
// goes to the file that was read, in the folder that was read.
TEST_F(Files, TheAnswerGoesToTheFolderThatWasRead) {
  fs::create_directory(directory / "job");
  write("job/drawing.txt", kHostContent);
  const FileContent host =
      readFileWithPlace(pathOf("job/drawing.txt"), kLimit, FileRole::exchangeFile);
  fs::rename(directory / "job", directory / "moved");
  fs::create_directory(directory / "job");
  write("job/drawing.txt", kHostContent);
  replaceFile(pathOf("job/drawing.txt"), kAnswer, host.bytes, host.asRead);
  EXPECT_EQ(read("moved/drawing.txt"), kAnswer);
  EXPECT_EQ(read("job/drawing.txt"), kHostContent);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"job", "moved"}));
}

// The answer replaces the file a symbolic link names, and the link stays.
TEST_F(Files, ALinkedFileIsAnsweredAndTheLinkKept) {
  fs::create_directory(directory / "store");
  write("store/drawing.txt", kHostContent);
  fs::create_symlink("store/drawing.txt", directory / "drawing.txt");
  const FileContent host = readFileWithPlace(pathOf("drawing.txt"), kLimit, FileRole::exchangeFile);
  replaceFile(pathOf("drawing.txt"), kAnswer, host.bytes, host.asRead);
  EXPECT_TRUE(fs::is_symlink(directory / "drawing.txt"));
  EXPECT_EQ(read("store/drawing.txt"), kAnswer);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"drawing.txt", "store"}));
}

// A link pointed at another file while the run reads the one it named: the
// file that was read is answered, and the other stays as it is.
TEST_F(Files, ALinkPointedElsewhereDuringTheReadLeavesTheOtherFile) {
  fs::create_directory(directory / "store");
  write("store/drawing.txt", kHostContent);
  const std::string other = kHostContent + "hp3  1 2\r\n";
  write("store/other.txt", other);
  const fs::path link = directory / "drawing.txt";
  fs::create_symlink("store/drawing.txt", link);
  FaultyFiles files;
  files.watch = [&](FileStep step) {
    if (step == FileStep::read && fs::read_symlink(link) != "store/other.txt") {
      fs::remove(link);
      fs::create_symlink("store/other.txt", link);
    }
  };
  const FileContent host =
      readWholeFileWith(files.system(), pathOf("drawing.txt"), kLimit, FileRole::exchangeFile);
  EXPECT_EQ(host.bytes, kHostContent);
  replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, host.bytes, host.asRead);
  EXPECT_EQ(read("store/drawing.txt"), kAnswer);
  EXPECT_EQ(read("store/other.txt"), other);
}
#endif

// Under a leftover's name, only a regular file of one name is ours: a link to
// a file elsewhere, another name of a user's file, or a folder stays, and so
// does what it names.
TEST_F(Files, TheSweepRemovesNoLinkAndNothingALinkNames) {
  testing::TemporaryDirectory outside{"diadim-files-outside-"};
  outside.write("plan.txt", kHostContent);
  write("drawing.txt", kHostContent);
  write("mine.txt", kHostContent);
  const auto hoursAgo = fs::file_time_type::clock::now() - 2h;
  // All three names of this test (hardlink, symlink0, oldfile0 after the prefix) pass as names of
  // new files, so what decides is the kind of file, its number of names and its age.
  fs::create_hard_link(directory / "mine.txt", directory / "~ddhardlink");
  // The time belongs to the file and not to a name, so this makes ~ddhardlink old too, and only
  // its second name keeps it.
  fs::last_write_time(directory / "mine.txt", hoursAgo);
  // Old, regular and of one name: a sweep that followed the symbolic link would find all its
  // conditions met.
  fs::last_write_time(outside.path() / "plan.txt", hoursAgo);
  bool linked = true;
  try {
    fs::create_symlink(outside.path() / "plan.txt", directory / "~ddsymlink0");
  } catch (const fs::filesystem_error&) {
    linked = false;  // a system that makes no links for this user
  }
#ifdef __linux__
  if (linked) {
    // The link needs an old time of its own, two hours back in seconds. The call with
    // AT_SYMLINK_NOFOLLOW sets it, whereas last_write_time would follow the link and change
    // plan.txt.
    const timespec old[2] = {{std::time(nullptr) - 7200, 0}, {std::time(nullptr) - 7200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (directory / "~ddsymlink0").c_str(), old, AT_SYMLINK_NOFOLLOW),
              0);
  }
#endif
  // A true leftover, to prove that the sweep ran. Without it the test would also pass if nothing
  // were ever removed.
  write("~ddoldfile0", kAnswer);
  fs::last_write_time(directory / "~ddoldfile0", hoursAgo);

  replaceFile(pathOf("drawing.txt"), kAnswer, kHostContent);
  std::set<std::string> kept = {"drawing.txt", "mine.txt", "~ddhardlink"};
  if (linked) {
    kept.insert("~ddsymlink0");
  }
  EXPECT_EQ(names(), kept);
  EXPECT_EQ(outside.read("plan.txt"), kHostContent);
  EXPECT_EQ(read("mine.txt"), kHostContent);
}

// An answer of odd length is padded to the file's old length exactly: a file
// of one page takes it, and a cut that fails, the write-back's cut with it,
// leaves the host's bytes and not one byte more.
TEST_F(Files, AnAnswerOfOddLengthIsPaddedToTheOldLengthExactly) {
  const std::string answer = kAnswer + "lt1\r\n";
  const struct {
    const char* name;
    std::size_t hostSize;
    std::vector<FileFault> faults;
    bool answered;
  } cases[] = {
      {"a file of one page", 4096, {}, true},
      {"the cut and the write-back's cut failing",
       kHostContent.size(),
       {{FileStep::cutInPlace}, {FileStep::cutBack}},
       false},
  };
  for (const auto& c : cases) {
    std::string host = kHostContent;
    host.resize(c.hostSize, ' ');
    ASSERT_EQ((host.size() - answer.size()) % 2, 1u) << c.name;
    write("drawing.txt", host);
    std::vector<FileFault> faults = c.faults;
    faults.push_back({FileStep::createNewFile, CallOutcome::refused});
    FaultyFiles files(faults);
    const auto replace = [&] {
      replaceFileWith(files.system(), pathOf("drawing.txt"), answer, host);
    };
    if (c.answered) {
      EXPECT_NO_THROW(replace()) << c.name;
      EXPECT_EQ(read("drawing.txt"), answer) << c.name;
    } else {
      EXPECT_TRUE(failsWith(replace, FailureKind::fileCannotBeWritten,
                            cannotWrite("Input/output error; the file is left as it was")))
          << c.name;
      EXPECT_EQ(read("drawing.txt"), host) << c.name;
    }
  }
}

// A file made read-only while the answer is written is not replaced: the
// check is made again just before the rename.
TEST_F(Files, AFileMadeReadOnlyDuringTheRunIsNotReplaced) {
  const fs::path drawing = directory / "drawing.txt";
  struct Way {
    const char* name;
    std::function<bool(bool)> makeReadOnly;  // false where it binds no one here
  };
  std::vector<Way> ways = {
      {"its write permission taken", [&](bool on) {
         fs::permissions(drawing,
                         fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         on ? fs::perm_options::remove : fs::perm_options::add);
#ifndef _WIN32
         return geteuid() != 0;
#else
                              return true;
#endif
       }}};
#ifdef __linux__
  ways.push_back({"made immutable",
                  [&](bool on) { return testing::setFileFlag(drawing, FS_IMMUTABLE_FL, on); }});
#endif
  for (const Way& way : ways) {
    write("drawing.txt", kHostContent);
    FaultyFiles files;
    bool binds = true;
    files.watch = [&](FileStep step) {
      if (step == FileStep::flush) {
        binds = way.makeReadOnly(true);
      }
    };
    std::optional<Failure> failure;
    try {
      replaceFileWith(files.system(), pathOf("drawing.txt"), kAnswer, kHostContent);
    } catch (const Failure& caught) {
      failure = caught;
    }
    way.makeReadOnly(false);
    if (!binds) {
      continue;
    }
    ASSERT_TRUE(failure) << way.name;
    EXPECT_EQ(detailText(*failure),
              cannotWrite("the file is read-only; the file is left as it was"))
        << way.name;
    EXPECT_EQ(read("drawing.txt"), kHostContent) << way.name;
    EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"}) << way.name;
  }
}

#ifndef _WIN32
// The file, or its folder, removed after the read: nothing is written, and the
// failure says that no file is there, not that it is left as it was. (Windows
// keeps the file that the run holds, and its folder, from being removed.)
TEST_F(Files, AFileRemovedAfterTheReadIsToldToBeGone) {
  const struct {
    const char* name;
    const char* removed;
    std::optional<FileStep> removedBefore;  // none: before the replace starts
  } cases[] = {
      {"the file", "job/drawing.txt", std::nullopt},
      {"the folder", "job", std::nullopt},
      {"the folder, while the new file is written", "job", FileStep::flush},
  };
  for (const auto& c : cases) {
    fs::create_directories(directory / "job");
    write("job/drawing.txt", kHostContent);
    FaultyFiles files;
    const FileContent host = readWholeFileWith(files.system(), pathOf("job/drawing.txt"), kLimit,
                                               FileRole::exchangeFile);
    files.watch = [&](FileStep step) {
      if (c.removedBefore == step) {
        fs::remove_all(directory / c.removed);
      }
    };
    if (!c.removedBefore) {
      fs::remove_all(directory / c.removed);
    }
    std::optional<Failure> failure;
    try {
      replaceFileWith(files.system(), pathOf("job/drawing.txt"), kAnswer, host.bytes, host.asRead);
    } catch (const Failure& caught) {
      failure = caught;
    }
    ASSERT_TRUE(failure) << c.name;
    EXPECT_EQ(detailText(*failure),
              "the answer is not written to " +
                  quotedPathText(shownPath(pathOf("job/drawing.txt")), Language::english) +
                  ": another program removed the file or its folder after diadim read it, and "
                  "no file is there now")
        << c.name;
    EXPECT_EQ(messageText(hintOf(*failure), Language::english),
              "Have the host write the exchange file again, then run the command again.")
        << c.name;
    EXPECT_FALSE(fs::exists(directory / "job/drawing.txt")) << c.name;
  }
}
#endif

#ifdef __linux__
// The answer keeps a program's capabilities (security.capability), which the
// system clears when the file is written: the new file takes them after its
// last write.
TEST_F(Files, TheAnswerKeepsTheCapabilitiesOfTheFileItReplaces) {
  write("drawing.txt", kHostContent);
  const fs::path drawing = directory / "drawing.txt";
  vfs_cap_data capabilities{};
  capabilities.magic_etc = VFS_CAP_REVISION_2;
  capabilities.data[0].permitted = 1u << CAP_NET_BIND_SERVICE;
  if (setxattr(drawing.c_str(), "security.capability", &capabilities, sizeof capabilities, 0) !=
      0) {
    GTEST_SKIP() << "this user or file system keeps no capabilities: " << std::strerror(errno);
  }
  const auto capabilitiesOf = [&] {
    std::string value(64, '\0');
    const ssize_t got =
        getxattr(drawing.c_str(), "security.capability", value.data(), value.size());
    value.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return value;
  };
  const std::string before = capabilitiesOf();
  ASSERT_FALSE(before.empty());
  replaceFile(pathOf("drawing.txt"), kAnswer, kHostContent);
  EXPECT_EQ(read("drawing.txt"), kAnswer);
  EXPECT_EQ(capabilitiesOf(), before);
}

// A folder that keeps every name it has (append-only, immutable) and a file
// that is a mount point have names that can be neither replaced nor removed:
// the answer goes into the file itself, and no other name is ever made, which
// would stay. A file that is append-only or immutable takes no answer and
// fails as read-only. Each is made for real, where this user may.
TEST_F(Files, ANameThatCannotBeReplacedIsAnsweredInPlaceWithoutAnyOtherName) {
  testing::TemporaryDirectory outside{"diadim-files-outside-"};
  const fs::path drawing = directory / "drawing.txt";
  enum class Fixed { appendOnlyFolder, immutableFolder, appendOnlyFile, immutableFile, mountPoint };
  const auto fix = [&](Fixed fixed, bool on) {
    switch (fixed) {
      case Fixed::appendOnlyFolder:
        return testing::setFileFlag(directory, FS_APPEND_FL, on);
      case Fixed::immutableFolder:
        return testing::setFileFlag(directory, FS_IMMUTABLE_FL, on);
      case Fixed::appendOnlyFile:
        return testing::setFileFlag(drawing, FS_APPEND_FL, on);
      case Fixed::immutableFile:
        return testing::setFileFlag(drawing, FS_IMMUTABLE_FL, on);
      case Fixed::mountPoint:
        outside.write("drawing.txt", kHostContent);
        return on ? mount((outside.path() / "drawing.txt").c_str(), drawing.c_str(), nullptr,
                          MS_BIND, nullptr) == 0
                  : umount2(drawing.c_str(), MNT_DETACH) == 0;
    }
    return false;
  };
  const std::string readOnly = cannotWrite("the file is read-only; the file is left as it was");
  const struct {
    const char* name;
    Fixed fixed;
    bool hostBytesGiven;
    std::string failure;  // empty: answered
  } cases[] = {
      {"an append-only folder", Fixed::appendOnlyFolder, true, ""},
      {"an immutable folder", Fixed::immutableFolder, true, ""},
      {"a bind-mounted file", Fixed::mountPoint, true, ""},
      {"an append-only folder, and no host bytes to write back", Fixed::appendOnlyFolder, false,
       cannotWrite("the file's name can be neither replaced nor removed (a mount point, or a "
                   "folder that is append-only or immutable); the file is left as it was")},
      {"an append-only file", Fixed::appendOnlyFile, true, readOnly},
      {"an immutable file", Fixed::immutableFile, true, readOnly},
  };
  int made = 0;
  for (const auto& c : cases) {
    write("drawing.txt", kHostContent);
    if (!fix(c.fixed, true)) {
      continue;
    }
    ++made;
    FaultyFiles files;
    int newFiles = 0;
    std::set<std::string> seen = {"drawing.txt"};
    files.watch = [&](FileStep step) {
      newFiles += step == FileStep::createNewFile ? 1 : 0;
      const std::set<std::string> now = names();
      seen.insert(now.begin(), now.end());
    };
    std::optional<Failure> failure;
    try {
      replaceFileWith(
          files.system(), pathOf("drawing.txt"), kAnswer,
          c.hostBytesGiven ? std::optional<std::string_view>(kHostContent) : std::nullopt);
    } catch (const Failure& caught) {
      failure = caught;
    }
    const std::string content = read("drawing.txt");
    fix(c.fixed, false);
    if (c.failure.empty()) {
      EXPECT_FALSE(failure) << c.name << ": " << detailText(*failure);
      EXPECT_EQ(content, kAnswer) << c.name;
    } else {
      ASSERT_TRUE(failure) << c.name;
      EXPECT_EQ(detailText(*failure), c.failure) << c.name;
      EXPECT_EQ(content, kHostContent) << c.name;
    }
    EXPECT_EQ(newFiles, 0) << c.name;
    EXPECT_EQ(files.renames(), 0) << c.name;
    EXPECT_EQ(seen, std::set<std::string>{"drawing.txt"}) << c.name;
    EXPECT_EQ(names(), std::set<std::string>{"drawing.txt"}) << c.name;
  }
  if (made == 0) {
    GTEST_SKIP() << "this user or file system sets no such flag and makes no mount";
  }
}
#endif

TEST_F(Files, AFileInAMissingDirectoryCannotBeCreated) {
  EXPECT_TRUE(failsWith([&] { replaceFile(pathOf("missing/drawing.txt"), kAnswer); },
                        FailureKind::fileCannotBeOpened, "cannot be created"));
  // The missing folder is not created on the way, so a mistyped path leaves nothing behind.
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace diadim
