// A fit class that selects no row of the table, on real files: the run stops
// with "subscript out of range" naming the table, the class and the diameter,
// leaves the drawing as the host wrote it, and leaves nothing beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/failure.h"
#include "example_run.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/process.h"
#include "run/run_filter.h"
#include "temporary_directory.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;

class RunWithoutAFitRow : public ::testing::Test {
 protected:
  testing::TemporaryDirectory directory{"diadim-fit-row-"};

  // The run as the program makes it, on the folder's files; its failure.
  std::optional<Failure> run(const std::string& arguments) const {
    const SystemPath current{directory.path().native()};
    const RunEnvironment environment{[&] { return current; }, readWholeFile};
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
      {"the heading alone", "h7", "h7/30/upper/lower\r\n",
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

}  // namespace
}  // namespace diadim
