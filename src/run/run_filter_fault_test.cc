// The whole run on real files in a directory of its own, with the file steps
// made to fail: whatever fails, the host's drawing stays byte for byte as it
// was and no other file is left beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "example_run.h"
#include "expect_failure.h"
#include "file_faults.h"
#include "input/file_limits.h"
#include "platform/code_page.h"
#include "platform/file_replacement.h"
#include "platform/files.h"
#include "run/run_filter.h"
#include "temporary_directory.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;
using testing::failsWith;
using testing::FaultyFiles;
using testing::FileFault;
using testing::FileStep;

// The arguments of a run with the single class h7 as its tolerance. Such a class is looked up in
// the fit table, so the run opens both named files; with typed deviations the fit table cases
// below would never reach that file.
SystemString argumentsFor(const std::string& exchangeFile, const std::string& fitTable) {
  return encodeArgument(
      fromUtf8(exchangeFile + " 2 2 0 0 0 0 1 3 15 0 N 0 0 h7 " + fitTable + " 1 D"));
}

// Each test gets a fixture object of its own, and so a fresh directory. It holds a drawing, a fit
// table and a subdirectory that the cases name where a file is expected.
class RunWithFileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(directory / "folder");
    folder.write("drawing.txt", testing::kExampleDrawing);
    folder.write("fits.txt", testing::kH7FitTable);
  }

  // The run as the program makes it, with this directory as the current one
  // and the file calls given.
  void run(const SystemString& argumentText, const std::vector<FileFault>& faults = {}) const {
    // One set of faults serves the reads and the replacement alike, so a case can fail at either
    // end of the run.
    const FaultyFiles files(faults);
    // The directory is handed to the run instead of changing the working directory of the test
    // process.
    const SystemPath current{directory.native()};
    const auto readFile = [&](const SystemPath& path, std::size_t maxBytes, FileRole role) {
      return readWholeFileWith(files.system(), path, maxBytes, role);
    };
    // This call only reads. A failure in it leaves by exception, and the replacement below is then
    // never reached.
    const Answer answer = computeAnswer(argumentText, {[&] { return current; }, readFile});
    replaceFileWith(files.system(), answer.exchangeFilePath, answer.bytes, answer.hostBytes,
                    answer.exchangeFile);
  }

  std::string drawing() const { return folder.read("drawing.txt"); }
  // A set, so the comparison does not depend on the order in which the directory lists its
  // entries.
  std::set<std::string> names() const { return folder.names(); }

  // Must stay declared before `directory`, which refers to this object's path: members are
  // initialised in the order of their declaration.
  testing::TemporaryDirectory folder{"diadim-run-test-"};
  const fs::path& directory = folder.path();
};

// Compared as a whole with the names found after a run, so a leftover new file shows up as one
// name too many.
const std::set<std::string> kFilesOfTheHost = {"drawing.txt", "fits.txt", "folder"};

TEST_F(RunWithFileFaults, WithoutAFaultTheAnswerReplacesTheDrawing) {
  run(argumentsFor("drawing.txt", "fits.txt"));
  const std::string answer = drawing();
  EXPECT_EQ(answer.substr(0, 5), "lg1\r\n");
  EXPECT_EQ(answer.substr(answer.size() - 4), "\r\n\r\n");
  EXPECT_EQ(names(), kFilesOfTheHost);
}

TEST_F(RunWithFileFaults, AFailedFileStepLeavesTheDrawingAsTheHostWroteIt) {
  const struct {
    const char* name;
    const char* exchangeFile;
    const char* fitTable;
    // Empty where the directory itself brings the failure about: a missing name, a folder in place
    // of a file, or a file above its limit.
    std::vector<FileFault> faults;
    FailureKind kind;
    // A part of the failure's text; it names the file concerned, which tells a failed exchange
    // file from a failed fit table.
    const char* words;
  } cases[] = {
      {"the exchange file is missing",
       "missing.txt",
       "fits.txt",
       {},
       FailureKind::fileCannotBeOpened,
       "missing.txt\" cannot be read"},
      {"the exchange file is a directory",
       "folder",
       "fits.txt",
       {},
       FailureKind::fileCannotBeOpened,
       "folder\" cannot be read"},
      {"the exchange file cannot be opened",
       "drawing.txt",
       "fits.txt",
       {{FileStep::openForReading}},
       FailureKind::fileCannotBeOpened,
       "drawing.txt\" cannot be read"},
      {"the exchange file cannot be read",
       "drawing.txt",
       "fits.txt",
       {{FileStep::read}},
       FailureKind::fileCannotBeOpened,
       "drawing.txt\" cannot be read"},
      {"the fit table is missing",
       "drawing.txt",
       "missing.txt",
       {},
       FailureKind::fileCannotBeOpened,
       "missing.txt\" cannot be read"},
      {"the fit table is a directory",
       "drawing.txt",
       "folder",
       {},
       FailureKind::fileCannotBeOpened,
       "folder\" cannot be read"},
      {"no new file, and the drawing cannot be written in place",
       "drawing.txt",
       "fits.txt",
       {{FileStep::createNewFile, CallOutcome::refused},
        {FileStep::openInPlace, CallOutcome::inUse}},
       FailureKind::fileCannotBeWritten,
       "drawing.txt\": another program has the file open"},
      {"the exchange file is larger than 1 MiB",
       "large.txt",
       "fits.txt",
       {},
       FailureKind::fileCannotBeOpened,
       "large.txt\" cannot be read: it holds 1048577 bytes, more than the 1048576 bytes"},
      {"the fit table is larger than 4 MiB",
       "drawing.txt",
       "large-fits.txt",
       {},
       FailureKind::fileCannotBeOpened,
       "large-fits.txt\" cannot be read: it holds 4194305 bytes, more than the 4194304 bytes"},
      {"a write fails half-way through the answer",
       "drawing.txt",
       "fits.txt",
       {{FileStep::write, CallOutcome::failed, testing::kEveryTime, true}},
       FailureKind::fileCannotBeWritten,
       "drawing.txt\""},
      {"the answer cannot be flushed",
       "drawing.txt",
       "fits.txt",
       {{FileStep::flush}},
       FailureKind::fileCannotBeWritten,
       "drawing.txt\""},
      {"the answer cannot be renamed over the drawing",
       "drawing.txt",
       "fits.txt",
       {{FileStep::rename}},
       FailureKind::fileCannotBeWritten,
       "drawing.txt\""},
  };
  // Padded to one byte above the limit: 1048576 + 1 = 1048577 bytes, the size the expected message
  // states.
  folder.write("large.txt",
               testing::kExampleDrawing +
                   std::string(kExchangeFileLimit - testing::kExampleDrawing.size() + 1, ' '));
  // Likewise 4194304 + 1 = 4194305 bytes.
  folder.write(
      "large-fits.txt",
      testing::kH7FitTable + std::string(kFitTableLimit - testing::kH7FitTable.size() + 1, ' '));
  // The two large files are there during every case, so the shared set of names does not fit here.
  const std::set<std::string> filesOfTheHost = {"drawing.txt", "fits.txt", "folder",
                                                "large-fits.txt", "large.txt"};
  // The cases share one directory and nothing is restored between them: each starts from the
  // drawing that the one before had to leave alone.
  for (const auto& c : cases) {
    EXPECT_TRUE(failsWith([&] { run(argumentsFor(c.exchangeFile, c.fitTable), c.faults); }, c.kind,
                          c.words))
        << c.name;
    EXPECT_EQ(drawing(), testing::kExampleDrawing) << c.name;
    EXPECT_EQ(names(), filesOfTheHost) << c.name;
  }
}

// Here only the creation of a new file is refused, and opening the drawing in place still works.
// The table above holds the counterpart, where both fail and the run reports it.
TEST_F(RunWithFileFaults, AFolderThatTakesNoNewFileGetsTheAnswerInPlace) {
  run(argumentsFor("drawing.txt", "fits.txt"));
  const std::string answer = drawing();
  // The first run has replaced the drawing by its answer; the second needs the same input again
  // for the two answers to be comparable.
  folder.write("drawing.txt", testing::kExampleDrawing);
  run(argumentsFor("drawing.txt", "fits.txt"), {{FileStep::createNewFile, CallOutcome::refused}});
  EXPECT_EQ(drawing(), answer);
  EXPECT_EQ(names(), kFilesOfTheHost);
}

// The other side of the limits from the large files above: exactly 1048576 and 4194304 bytes, one
// byte less than what is refused.
TEST_F(RunWithFileFaults, FilesAtTheirLimitsAreRead) {
  // Blanks at the end of the last record and of the last row change nothing.
  folder.write("drawing.txt",
               testing::kExampleDrawing +
                   std::string(kExchangeFileLimit - testing::kExampleDrawing.size(), ' '));
  folder.write("fits.txt", testing::kH7FitTable +
                               std::string(kFitTableLimit - testing::kH7FitTable.size(), ' '));
  // A refused file would throw out of this call and fail the test; the check below then shows that
  // an answer was written.
  run(argumentsFor("drawing.txt", "fits.txt"));
  EXPECT_EQ(drawing().substr(0, 5), "lg1\r\n");
}

}  // namespace
}  // namespace diadim
