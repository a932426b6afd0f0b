#include "fitgen_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "annotation/fit_table_format.h"

namespace diadim::fitgen {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t rowCount(const std::string& table) {
  std::size_t rows = 0;
  for (std::size_t at = table.find("\r\n"); at != std::string::npos;
       at = table.find("\r\n", at + 2)) {
    ++rows;
  }
  return rows;
}

// A directory of its own with a fit table already in it.
class OutputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random part, so that runs of the tests side by side do not meet.
    std::random_device random;
    directory = fs::temp_directory_path() /
                ("fitgen-test-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-" + std::to_string(random()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    std::ofstream(path(), std::ios::binary) << "old table\r\n";
  }
  void TearDown() override { fs::remove_all(directory); }
  std::string path() const { return (directory / "fits.txt").string(); }
  std::size_t filesInDirectory() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
  }
  fs::path directory;
};

TEST_F(OutputFile, WrittenWholeWithNothingLeftBeside) {
  const CommandResult toFile = runFitgen({"-o", path(), "--max-size", "30", "h7", "H7"});
  EXPECT_EQ(toFile.exitStatus, 0) << toFile.standardError;
  EXPECT_EQ(toFile.standardOutput, "");
  const CommandResult toOutput = runFitgen({"h7", "--max-size=30", "H7"});
  EXPECT_EQ(readBytes(path()), toOutput.standardOutput);
  EXPECT_EQ(rowCount(toOutput.standardOutput), 1u + 6 + 6);
  EXPECT_EQ(filesInDirectory(), 1u);
}

#ifndef _WIN32
// The name's bytes go to the system as given: a UTF-8 name that code page 932
// cannot hold is not turned into question marks.
TEST_F(OutputFile, TakesTheNameAsItsBytes) {
  const std::string name = "\xEA\xB0\x80.txt";  // Hangul GA, as a UTF-8 shell passes it
  const CommandResult result = runFitgen({"-o", (directory / name).string(), "h7"});
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_TRUE(fs::exists(directory / name));
  EXPECT_EQ(filesInDirectory(), 2u);
}
#endif

TEST_F(OutputFile, RefusedRequestsWriteNothing) {
  const std::vector<std::vector<std::string>> refused = {
      {"h7", "w7"},                 // unknown class
      {"h19"},                      // grade beyond the standard
      {"h0"},                       // grade no fit table holds
      {"j9"},                       // grade the standard does not define for j
      {"--max-size", "500", "K1"},  // K1 is defined above 500 mm only
      {"--max-size", "500", "D19"},
      {"--max-size", "4000", "h7"},  // size beyond the standard
      {"--max-size", "0", "h7"},
      {"--max-size", "ten", "h7"},
      {"--max-size", "10", "t6"},  // t6 begins over 24 mm
      {"--max-size"},
      {"--all"},  // more rows than diadim reads
      {"--frobnicate", "h7"},
      {},
  };
  for (std::vector<std::string> arguments : refused) {
    arguments.insert(arguments.begin(), {"-o", path()});
    const CommandResult result = runFitgen(arguments);
    EXPECT_EQ(result.exitStatus, 2) << arguments.back();
    EXPECT_EQ(result.standardError.rfind("fitgen: ", 0), 0u) << result.standardError;
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(readBytes(path()), "old table\r\n");
    EXPECT_EQ(filesInDirectory(), 1u);
  }
}

// A class typed otherwise than fitgen reads it is shown as typed, never as
// the bytes read in another code page, with what to write.
TEST(FitgenCommand, AClassTypedOtherwiseIsShownAsTypedWithWhatToWrite) {
#ifdef _WIN32
  const std::string fullWidth = "\x82\x67\x82\x56";  // Ｈ７ as the C run-time gives it
#else
  const std::string fullWidth = "Ｈ７";
#endif
  const struct {
    std::string argument;
    const char* english;
    const char* japanese;
  } cases[] = {
      {fullWidth,
       "fitgen: \"Ｈ７\" is written in full-width characters: write it in half-width, \"H7\"",
       "fitgen: 「Ｈ７」は全角文字で書かれています。半角で「H7」と書いてください"},
      {"H9/e9",
       "fitgen: \"H9/e9\" is a fit of two classes: list the classes one by one, separated by "
       "blanks, as in fitgen -o fits.txt H9 e9",
       "fitgen: 「H9/e9」ははめあいの組み合わせです。公差クラスは 1 つずつ空白で区切って、fitgen "
       "-o fits.txt H9 e9 のように指定してください"},
      {"w7", "fitgen: unknown tolerance class \"w7\"", "fitgen: 公差クラス「w7」はありません"},
  };
  for (const auto& c : cases) {
    const CommandResult english = runFitgen({c.argument}, Language::english);
    EXPECT_EQ(english.exitStatus, 2);
    EXPECT_EQ(english.standardError.rfind(c.english, 0), 0u) << english.standardError;
    const CommandResult japanese = runFitgen({c.argument}, Language::japanese);
    EXPECT_EQ(japanese.standardError.rfind(c.japanese, 0), 0u) << japanese.standardError;
  }
}

TEST_F(OutputFile, UnwritableFileReported) {
  const CommandResult result = runFitgen({"-o", (directory / "no" / "fits.txt").string(), "h7"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("not written"), std::string::npos) << result.standardError;
}

TEST(FitgenCommand, AllExceedsTheRowsDiadimReadsAndSaysSo) {
  const CommandResult result = runFitgen({"--all", "--max-size", "500"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.standardError.find("would have 17290 rows"), std::string::npos)
      << result.standardError;
  EXPECT_NE(result.standardError.find("at most 1001"), std::string::npos);
  EXPECT_NE(result.standardError.find("split the classes"), std::string::npos);
}

std::vector<std::string> grades(const std::string& letter, int from) {
  std::vector<std::string> names;
  for (int grade = from; grade <= 18; ++grade) {
    names.push_back(letter + std::to_string(grade));
  }
  return names;
}

// The README splits --all into one table per letter: each fits, and together
// they hold every class of --all.
TEST(FitgenCommand, AllSplitByLetterAsTheReadmeShows) {
  std::vector<std::vector<std::string>> groups;
  for (const char* hole : {"A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G", "H", "JS"}) {
    groups.push_back(grades(hole, 1));
  }
  groups.push_back({"J6", "J7", "J8"});
  for (const char* hole :
       {"K", "M", "N", "P", "R", "S", "T", "U", "V", "X", "Y", "Z", "ZA", "ZB", "ZC"}) {
    groups.push_back(grades(hole, 3));
  }
  for (const char* shaft :
       {"a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h",  "js", "k", "m",
        "n", "p", "r", "s",  "t", "u", "v",  "x", "y",  "z", "za", "zb", "zc"}) {
    groups.push_back(grades(shaft, 1));
  }
  groups.push_back({"j5", "j6", "j7", "j8"});
  std::size_t rows = 0;
  for (std::vector<std::string> group : groups) {
    group.insert(group.begin(), {"--max-size", "500"});
    const CommandResult result = runFitgen(group);
    EXPECT_EQ(result.exitStatus, 0) << group.back() << ": " << result.standardError;
    EXPECT_LE(rowCount(result.standardOutput), kMaxFitTableRows) << group.back();
    rows += rowCount(result.standardOutput) - 1;
  }
  // --all's rows, less its 16 guards of K1, K2, M1 ... U2 (defined above
  // 500 mm only), plus the 8 guards that keep K1 ... U1 from K10 ... U10.
  EXPECT_EQ(rows + 1, 17290u - 16 + 8);
}

TEST(FitgenCommand, SetClassesBeyondTheSizesKeepTheirClosingGuard) {
  const CommandResult result = runFitgen({"--common", "--max-size", "10"});
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_NE(result.standardOutput.find("\r\nt6/1E+300\r\n"), std::string::npos);
  EXPECT_NE(result.standardOutput.find("\r\nT7/1E+300\r\n"), std::string::npos);
}

TEST(FitgenCommand, ClassNamedTwiceOrAlsoInTheSetWrittenOnce) {
  const CommandResult once = runFitgen({"h7", "--max-size", "30"});
  EXPECT_EQ(runFitgen({"h7", "h7", "--max-size", "30"}).standardOutput, once.standardOutput);
  const CommandResult withSet = runFitgen({"h7", "--common", "--max-size", "30"});
  EXPECT_EQ(withSet.standardOutput.find("h7/3/"), withSet.standardOutput.rfind("h7/3/"));
  EXPECT_EQ(withSet.standardOutput.find("h7/3/"), once.standardOutput.find("h7/3/"));
}

TEST(FitgenCommand, HelpIsTheUsage) {
  const CommandResult result = runFitgen({"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.shownOutput.rfind("usage: fitgen", 0), 0u);
}

}  // namespace
}  // namespace diadim::fitgen
