// The whole run on real files in a directory of its own, with the file steps
// made to fail: whatever fails, the host's drawing stays byte for byte as it
// was and no other file is left beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "drawing/answer_writer.h"
#include "expect_failure.h"
#include "platform/code_page.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "run/run_filter.h"
#include "temporary_directory.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;
using testing::failsWith;

const std::string kDrawing =
    "hcw 2.5 3.5 5\r\nhcd 0.5 0.75 1\r\nhch 2.5 3.5 5\r\nlg1\r\nly3\r\nhs 1 1 5\r\n"
    "ci 100 50 12.5\r\nhp1  0 0\r\nhp2  115 70\r\nhp3   130 70\r\nhp4   130 70\r\n";
const std::string kFits = "code/size bound/upper/lower\r\nh7/30/0/-0.021\r\n";

Text argumentsFor(const std::string& exchangeFile, const std::string& fitTable) {
  return fromUtf8(exchangeFile + " 2 2 0 0 0 0 1 3 15 0 N 0 0 h7 " + fitTable + " 1 D");
}

class RunWithFileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(directory / "folder");
    folder.write("drawing.txt", kDrawing);
    folder.write("fits.txt", kFits);
  }

  void TearDown() override { injectFileFault(FileStep::none); }

  // The run as the program makes it, with this directory as the current one.
  void run(const Text& argumentText) const {
    const Text current = decodeCodePage(directory.string());
    const Answer answer = computeAnswer(argumentText, {[&] { return current; }, readWholeFile});
    writeExchangeFile(answer.exchangeFilePath, answer.bytes, answer.hostBytes);
  }

  std::string drawing() const { return folder.read("drawing.txt"); }
  std::set<std::string> names() const { return folder.names(); }

  testing::TemporaryDirectory folder{"diadim-run-test-"};
  const fs::path& directory = folder.path();
};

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
    FileStep fault;
    FailureKind kind;
    const char* words;
  } cases[] = {
      {"the exchange file is missing", "missing.txt", "fits.txt", FileStep::none,
       FailureKind::fileCannotBeOpened, "missing.txt\" cannot be read"},
      {"the exchange file is a directory", "folder", "fits.txt", FileStep::none,
       FailureKind::fileCannotBeOpened, "folder\" cannot be read"},
      {"the exchange file cannot be opened", "drawing.txt", "fits.txt", FileStep::openForReading,
       FailureKind::fileCannotBeOpened, "drawing.txt\" cannot be read"},
      {"the exchange file cannot be read", "drawing.txt", "fits.txt", FileStep::read,
       FailureKind::fileCannotBeOpened, "drawing.txt\" cannot be read"},
      {"the fit table is missing", "drawing.txt", "missing.txt", FileStep::none,
       FailureKind::fileCannotBeOpened, "missing.txt\" cannot be read"},
      {"the fit table is a directory", "drawing.txt", "folder", FileStep::none,
       FailureKind::fileCannotBeOpened, "folder\" cannot be read"},
      {"the new answer file cannot be created", "drawing.txt", "fits.txt", FileStep::createNewFile,
       FailureKind::fileCannotBeOpened, "drawing.txt\" cannot be created"},
      {"the disk fills half-way through the answer", "drawing.txt", "fits.txt", FileStep::write,
       FailureKind::fileCannotBeWritten, "drawing.txt\""},
      {"the answer cannot be flushed", "drawing.txt", "fits.txt", FileStep::flush,
       FailureKind::fileCannotBeWritten, "drawing.txt\""},
      {"the answer cannot be renamed over the drawing", "drawing.txt", "fits.txt", FileStep::rename,
       FailureKind::fileCannotBeWritten, "drawing.txt\""},
  };
  for (const auto& c : cases) {
    injectFileFault(c.fault);
    EXPECT_TRUE(failsWith([&] { run(argumentsFor(c.exchangeFile, c.fitTable)); }, c.kind, c.words))
        << c.name;
    injectFileFault(FileStep::none);
    EXPECT_EQ(drawing(), kDrawing) << c.name;
    EXPECT_EQ(names(), kFilesOfTheHost) << c.name;
  }
}

}  // namespace
}  // namespace diadim
