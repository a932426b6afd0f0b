#include "table_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fitgen_command.h"
#include "platform/code_page.h"
#include "temporary_directory.h"

namespace diadim::fitgen {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends and code page bytes as stored; decoding is the caller's part. A
// file that cannot be opened reads as empty, which the class counts of the shipped tables would
// expose.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A table from its rows after the heading, each ended by CR LF.
Text tableOf(const std::vector<std::string>& rows) {
  std::string text = "code/size bound/upper/lower\r\n";
  for (const std::string& row : rows) {
    text += row + "\r\n";
  }
  return fromUtf8(text);
}

// A finding as "row: text"; where the filter stops, its own line.
std::string findingText(const Finding& finding) {
  // Where a finding carries a stop, its message is only the general text, so the failure's own
  // line is shown instead.
  return std::to_string(finding.row) + ": " +
         (finding.stop ? "stops: " + failureLine(*finding.stop)
                       : messageText(finding.message, Language::english));
}

TEST(TableCheck, TheShippedTablesAreClean) {
  // The expected class counts guard against a class that is lost altogether, which would leave no
  // row to report. The 61 equals the number of names in commonClasses.
  for (const auto& [file, classes] :
       {std::pair{"data/fits.txt", 61}, std::pair{"data/fits-coarse.txt", 42}}) {
    const TableCheck check =
        checkFitTable(decodeCodePage(readBytes(fs::path(FITGEN_SOURCE_DIR) / file)));
    EXPECT_EQ(check.classes.size(), static_cast<std::size_t>(classes)) << file;
    for (const Finding& finding : check.findings) {
      ADD_FAILURE() << file << " row " << findingText(finding);
    }
  }
}

TEST(TableCheck, FindsWhatMakesTheLookupGoWrong) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> findings;  // the row and the start of each finding, in order
  };
  const std::vector<Case> cases = {
      {"H1 before H10 without a guard",
       {"H1/3/+0.0008/0", "H10/3/+0.040/0", "H10/6/+0.048/0", "H10/1E+300"},
       {"2: class H1 has no guard row after its last size range (3 mm): add the row \"H1/1E+300\"",
        "4: a lookup of H1 above 3 mm takes this row of H10"}},
      {"H10 without any H1 row",
       {"H10/3/+0.040/0", "H10/1E+300"},
       {"2: the table has no rows of H1, yet a lookup of H1 takes this row of H10"}},
      {"H1 after H10",
       {"H10/3/+0.040/0", "H10/1E+300", "H1/3/+0.0008/0", "H1/1E+300"},
       {"2: a lookup of H1 above 0 mm takes this row of H10",
        "4: never selected: a lookup of H1 takes every row",
        "5: never selected: a lookup of H1 takes every row"}},
      {"bounds out of order",
       {"h7/30/0/-0.021", "h7/18/0/-0.018", "h7/18/0/-0.018", "h7/1E+300"},
       {"3: the size bound 18 mm is out of order: line 2, of class h7, comes before it with 30 mm",
        "4: the size bound 18 mm is out of order: line 2"}},
      {"a row behind the guard",
       {"h7/18/0/-0.018", "h7/1E+300", "h7/30/0/-0.021"},
       {"4: never selected: the guard row \"h7/1E+300\" of class h7 comes before it"}},
      {"a leading guard is no finding", {"T7/24", "T7/30/-0.033/-0.054", "T7/1E+300"}, {}},
      {"rows the filter stops at, and none behind the one it stops at at every size",
       {"g6/18/-0.006", "g6/3x/-0.002/-0.008", "g6", "g6/1E+300"},
       {"2: stops: diadim: subscript out of range: ", "3: stops: diadim: type mismatch: "}},
      {"a class that ends without a guard",
       {"h7/18/0/-0.018", "h7/30/0/-0.021"},
       {"3: class h7 has no guard row after its last size range (30 mm)"}},
      {"only the heading", {}, {}},
      {"deviations that are no numbers, the letter O for 0",
       {"h7/18/0/-0.O18", "h7/30/0/-0.021", "h7/50/+O/-0.025", "h7/1E+300"},
       {"2: stops: diadim: type mismatch: fit table line 2 \"h7/18/0/-0.O18\" in \"fits.txt\" has "
        "the "
        "deviation \"-0.O18\", which is no number",
        "4: stops: diadim: type mismatch: fit table line 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table name is given because the filter's failure text quotes it, as the last case
    // expects.
    const TableCheck check = checkFitTable(tableOf(c.rows), pathOfArgument("fits.txt"));
    // Ends the test on a wrong count, before the loop below could index past the shorter list.
    ASSERT_EQ(check.findings.size(), c.findings.size());
    for (std::size_t i = 0; i < c.findings.size(); ++i) {
      // rfind from position 0 can match only at the start, so this asks whether the text begins
      // with the expected one.
      EXPECT_EQ(findingText(check.findings[i]).rfind(c.findings[i], 0), 0u)
          << findingText(check.findings[i]);
    }
  }
}

// A table saved as CSV, or without its heading, is all the report says.
TEST(TableCheck, ATableTheFilterCannotReadAsRowsIsOneFinding) {
  const struct {
    const char* table;
    const char* finding;
  } cases[] = {
      {"code,size,upper,lower\r\nh7,18,0,-0.018\r\nh7,30,0,-0.021\r\n",
       "0: stops: diadim: type mismatch: fit table line 2 \"h7,18,0,-0.018\" has its fields "
       "separated by commas"},
      {"h7/18/0/-0.018\r\nh7/1E+300\r\n",
       "0: stops: diadim: type mismatch: the fit table has no heading"},
  };
  for (const auto& c : cases) {
    const TableCheck check = checkFitTable(fromUtf8(c.table));
    ASSERT_EQ(check.findings.size(), 1u) << c.table;
    EXPECT_EQ(findingText(check.findings[0]).rfind(c.finding, 0), 0u)
        << findingText(check.findings[0]);
    EXPECT_TRUE(check.classes.empty());
  }
}

TEST(TableCheck, MoreRowsThanTheFilterReadsIsWhatTheFilterSays) {
  std::vector<std::string> rows;
  // 1001 size ranges and the guard make 1002 rows after the heading. The bounds rise and the guard
  // closes the class, so the row limit is the one thing left to report.
  for (int size = 1; size <= 1001; ++size) {
    rows.push_back("h7/" + std::to_string(size) + "/0/-0.010");
  }
  rows.push_back("h7/1E+300");
  const TableCheck check = checkFitTable(tableOf(rows));
  ASSERT_EQ(check.findings.size(), 1u);
  EXPECT_EQ(findingText(check.findings[0])
                .rfind("0: stops: diadim: subscript "
                       "out of range: the fit table holds more than 1001 rows",
                       0),
            0u)
      << findingText(check.findings[0]);
  // Unlike the other reading failures, too many rows does not end the check: the rows come from a
  // reading without the limit, and all 1001 ranges are counted.
  EXPECT_EQ(check.classes.at(0).ranges, 1001u);
}

TEST(TableCheck, TheReportListsTheClassesAndTheFindingsInTheLanguage) {
  const TableCheck check =
      checkFitTable(tableOf({"T7/24", "T7/30/-0.033/-0.054", "T7/1E+300", "6j/3/ /\u00B10.002",
                             "6j/6/ /\u00B10.004", "6j/3/ /\u00B10.002"}));
  EXPECT_EQ(
      toUtf8(checkReport(check, U"my.txt", Language::english)),
      "my.txt: 6 rows after the heading, 2 classes\n"
      "  T7: 24 to 30 mm, size ranges: 1, then a guard row\n"
      "  6j (js6): 0 to 6 mm, size ranges: 2\n"
      "Findings:\n"
      "  line 6 \"6j/6/ /\u00B10.004\": class js6 has no guard row after its last size range "
      "(6 mm): add the row \"6j/1E+300\" after it\n"
      "  line 7 \"6j/3/ /\u00B10.002\": the size bound 3 mm is out of order: line 6, of class "
      "6j, comes before it with 6 mm, so this row is never selected; write a class's rows from "
      "the smallest size up\n"
      "2 findings.\n");
  // Without findings the report ends in a single closing sentence and has no count line.
  EXPECT_EQ(
      toUtf8(checkReport(checkFitTable(tableOf({"h7/18/0/-0.018", "h7/1E+300"})), U"t.txt",
                         Language::japanese)),
      "t.txt: 見出しの後に 2 行、公差クラス 1 個\n"
      "  h7: 0～18 mm、寸法の区分 1 個、その後にガード行\n"
      "問題は見つかりませんでした。diadim はこの表のどの公差クラスも、行のとおりに見つけます。\n");
}

// The status is 0 without findings, 1 with findings, and 2 where the check could not run, for a
// missing file or a missing argument.
TEST(TableCheck, ExitStatusSaysWhetherThereAreFindings) {
  const testing::TemporaryDirectory directory("fitgen-check-");
  const fs::path clean = directory.path() / "clean.txt";
  const fs::path shadowed = directory.path() / "shadowed.txt";
  // The stream is a temporary, so the file is closed and complete before runFitgen opens it. A
  // heading of one field is enough.
  std::ofstream(clean, std::ios::binary) << "code\r\nh7/18/0/-0.018\r\nh7/1E+300\r\n";
  std::ofstream(shadowed, std::ios::binary) << "code\r\nH10/3/+0.040/0\r\nH10/1E+300\r\n";
  EXPECT_EQ(runFitgen({"check", clean.string()}).exitStatus, 0);
  const CommandResult findings = runFitgen({"check", shadowed.string()});
  EXPECT_EQ(findings.exitStatus, 1);
  // The table has no H1 rows, yet H1 is looked up as the beginning of H10; the report names the
  // guard row to add.
  EXPECT_NE(findings.shownOutput.find("H1/1E+300"), std::string::npos);
  EXPECT_EQ(runFitgen({"check", (directory.path() / "missing.txt").string()}).exitStatus, 2);
  EXPECT_EQ(runFitgen({"check"}).exitStatus, 2);
}

}  // namespace
}  // namespace diadim::fitgen
