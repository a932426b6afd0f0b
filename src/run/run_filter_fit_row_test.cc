// A fit class that selects no row of the table, on real files: the run stops
// with "subscript out of range" naming the table, the class and the diameter,
// leaves the drawing as the host wrote it, and leaves nothing beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/failure_text.h"
#include "example_run.h"
#include "platform/code_page.h"
#include "platform/current_directory.h"
#include "platform/files.h"
#include "run/run_filter.h"
#include "temporary_directory.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;

class RunWithoutAFitRow : public ::testing::Test {
 protected:
  testing::TemporaryDirectory directory{"diadim-fit-row-"};
  testing::TemporaryDirectory program{"diadim-program-"};

  void SetUp() override {
    fs::create_directories(program.path() / "data");
    program.write("data/fits.txt",
                  testing::kFitTableHeading + "H7/30/+0.021/0\r\nh7/30/0/-0.021\r\n");
    program.write("data/fits-coarse.txt",
                  testing::kFitTableHeading + "H10/30/+0.084/0\r\nH11/30/+0.130/0\r\n");
  }

  // The run as the program makes it, on the folder's files, with the tables
  // that come with diadim in the program's own folder; its failure.
  std::optional<Failure> run(const std::string& arguments) const {
    const SystemPath current{directory.path().native()};
    const SystemPath data{(program.path() / "data").native()};
    const RunEnvironment environment{
        [&] { return current; }, readWholeFile,
        [&] {
          return std::optional<std::vector<ShippedTable>>(
              {{U"fits-coarse.txt", joinPath(data, {fs::path("fits-coarse.txt").native()})},
               {U"fits.txt", joinPath(data, {fs::path("fits.txt").native()})}});
        }};
    try {
      const Answer answer = computeAnswer(encodeArgument(fromUtf8(arguments)), environment);
      replaceFile(answer.exchangeFilePath, answer.bytes, answer.hostBytes);
    } catch (const Failure& failure) {
      return failure;
    }
    return std::nullopt;
  }
};

TEST_F(RunWithoutAFitRow, StopsNamingTheTableTheClassAndTheDiameterAndLeavesTheDrawing) {
  const std::string table = testing::kFitTableHeading + "h7/18/0/-0.018\r\nh7/20/0/-0.021\r\n";
  const struct {
    const char* name;
    std::string fitClass;
    std::string table;
    const char* detail;
  } cases[] = {
      {"the class is not in the table", "H10", table,
       "はめあい表「fits.txt」に公差クラス「H10」の行がありません（直径 25 mm）"},
      {"no row of the class holds the diameter", "h7", table,
       "はめあい表「fits.txt」の公差クラス「h7」は直径 20 mm までで、直径 25 mm "
       "には対応していません"},
      {"an empty table", "h7", "",
       "はめあい表「fits.txt」に公差クラス「h7」の行がありません（直径 25 mm）"},
      {"the heading alone", "h7", "h7/30/0/-0.021\r\n",
       "はめあい表「fits.txt」に公差クラス「h7」の行がありません（直径 25 mm）"},
      {"an empty token 14", "", table,
       "はめあい表「fits.txt」に公差クラス「」の行がありません（直径 25 mm）"},
  };
  for (const auto& c : cases) {
    directory.write("drawing.txt", testing::kExampleDrawing);
    directory.write("fits.txt", c.table);
    const std::optional<Failure> failure = run(testing::exampleCommand(c.fitClass));
    ASSERT_TRUE(failure.has_value()) << c.name;
    EXPECT_EQ(failure->kind, FailureKind::subscriptOutOfRange) << c.name;
    EXPECT_EQ(detailText(*failure, Language::japanese), c.detail) << c.name;
    EXPECT_EQ(directory.read("drawing.txt"), testing::kExampleDrawing) << c.name;
    EXPECT_EQ(directory.names(), (std::set<std::string>{"drawing.txt", "fits.txt"})) << c.name;
  }
}

TEST_F(RunWithoutAFitRow, TheHintNamesTheTableThatComesWithDiadimAndHoldsTheClass) {
  directory.write("drawing.txt", testing::kExampleDrawing);
  directory.write("fits.txt", testing::kFitTableHeading + "h7/30/0/-0.021\r\n");
  const struct {
    const char* fitClass;
    const char* english;
    const char* japanese;
  } cases[] = {
      {"H10",
       " The tables that come with diadim hold \"H10\" in \"fits-coarse.txt\": copy the one you "
       "need into the exchange file's folder and name it as token 15.",
       "「H10」は diadim "
       "に付属のはめあい表「fits-coarse."
       "txt」にあります。使うはめあい表を交換ファイルのフォルダーにコピーし、トークン 15 "
       "で指定してください。"},
      {"H7",
       " The tables that come with diadim hold \"H7\" in \"fits.txt\": copy the one you need into "
       "the exchange file's folder and name it as token 15.",
       "「H7」は diadim "
       "に付属のはめあい表「fits."
       "txt」にあります。使うはめあい表を交換ファイルのフォルダーにコピーし、トークン 15 "
       "で指定してください。"},
      {"q7", " \"q7\" is in none of the tables that come with diadim.",
       "「q7」は diadim に付属のどのはめあい表にもありません。"},
  };
  for (const auto& c : cases) {
    const std::optional<Failure> failure = run(testing::exampleCommand(c.fitClass));
    ASSERT_TRUE(failure.has_value()) << c.fitClass;
    const std::string english = messageText(hintOf(*failure), Language::english);
    const std::string japanese = messageText(hintOf(*failure), Language::japanese);
    EXPECT_EQ(english.substr(english.size() - std::string(c.english).size()), c.english);
    EXPECT_EQ(japanese.substr(japanese.size() - std::string(c.japanese).size()), c.japanese);
  }
  // A table that comes with diadim and cannot be read leaves the sentence out.
  fs::remove(program.path() / "data" / "fits.txt");
  const std::optional<Failure> failure = run(testing::exampleCommand("H10"));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(
      messageText(hintOf(*failure), Language::english),
      "Check the class given as token 14: upper and lower case differ (H7 is a hole, h7 a shaft). "
      "The coarse classes, of grades IT10 and above (H10, h12 ...), are in fits-coarse.txt.");
}

}  // namespace
}  // namespace diadim
