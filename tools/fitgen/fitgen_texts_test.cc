#include "fitgen_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue_checks.h"
#include "fitgen_command.h"
#include "table_check.h"
#include "temporary_directory.h"

namespace diadim::fitgen {
namespace {

TEST(FitgenTexts, EveryTextIsInBothLanguages) {
  for (const FitgenText text : allFitgenTexts()) {
    testing::expectSoundEntry(catalogueEntry(text),
                              "fitgen text " + std::to_string(static_cast<int>(text)));
  }
}

// What fitgen tells the user, in the language asked for: the usage, a refused
// request and a table that cannot be read.
TEST(FitgenTexts, FitgenAnswersInTheUsersLanguage) {
  const struct {
    std::vector<std::string> arguments;
    Language language;
    int exitStatus;
    const char* begins;
  } cases[] = {
      {{"--help"}, Language::japanese, 0, "使い方: fitgen [--max-size 寸法]"},
      {{"--help"}, Language::english, 0, "usage: fitgen [--max-size MM]"},
      {{"--size", "h7"},
       Language::japanese,
       2,
       "fitgen: 「--size」というオプションはありません\n使い方:"},
      {{"--size", "h7"}, Language::english, 2, "fitgen: unknown option \"--size\"\nusage:"},
      {{"h77"}, Language::japanese, 2, "fitgen: 「h77」の IT 等級はありません。"},
      {{"Q7"}, Language::english, 2, "fitgen: unknown tolerance class \"Q7\": write a letter"},
      {{"--max-size", "4000", "h7"},
       Language::japanese,
       2,
       "fitgen: --max-size 4000: 規格が定める寸法は 0 を超え 3150 mm までです\n"},
      {{"--all", "--max-size", "500"},
       Language::japanese,
       2,
       "fitgen: 表が 17290 行（見出しとガード行を含む）になりますが、diadim が読めるのは 1001 "
       "行まで"
       "です（--all は 1 つの表に収まりません）。"},
      {{"check", "no-such-table.txt"}, Language::japanese, 2, "fitgen: "},
      {{"check"}, Language::japanese, 2, "使い方: fitgen"},
  };
  for (const auto& c : cases) {
    const CommandResult result = runFitgen(c.arguments, c.language);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << c.begins;
    const std::string& shown = c.exitStatus == 0 ? result.shownOutput : result.standardError;
    EXPECT_EQ(shown.rfind(c.begins, 0), 0u) << shown;
  }
}

// A code whose rows are only a guard, there so that a lookup of it does not
// take a longer class's rows, is reported as that guard, not as a class that
// stops every lookup.
TEST(FitgenTexts, ACodeThatOnlyGuardsALongerClassIsCalledSo) {
  const Text table = U"code\r\nH1/1E+300\r\nH10/3/+0.040/0\r\nH10/1E+300\r\nq9/1E+300\r\n";
  const TableCheck check = checkFitTable(table);
  const std::string english = toUtf8(checkReport(check, U"t.txt", Language::english));
  const std::string japanese = toUtf8(checkReport(check, U"t.txt", Language::japanese));
  EXPECT_NE(english.find("  H1: a guard row only, so that a lookup of H1 does not take the rows "
                         "of H10\n"),
            std::string::npos)
      << english;
  EXPECT_NE(japanese.find(
                "  H1: ガード行だけです（H1 の検索で H10 の行が選ばれないようにするためのもの）\n"),
            std::string::npos)
      << japanese;
  EXPECT_NE(english.find("  q9: no row with deviations, diadim stops for it at every diameter\n"),
            std::string::npos)
      << english;
}

}  // namespace
}  // namespace diadim::fitgen
