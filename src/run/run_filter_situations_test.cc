// The slips a designer makes on the command line and in the fit table, each
// on a run over real files: the failure's kind and the words of what happened
// and what to do, in Japanese and in English; or, where it is no slip, that
// the dimension is drawn.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/failure.h"
#include "example_run.h"
#include "platform/code_page.h"
#include "platform/program_folder.h"
#include "run/run_filter.h"
#include "temporary_directory.h"

namespace diadim {
namespace {

// The command line with tokens 12, 13 and 14 (and the extra text, token 11).
std::string line(const std::string& style, const std::string& count, const std::string& fit,
                 const std::string& extra = "N") {
  // One blank joins the pieces, so with a one-word extra text the style lands in token 12, the
  // count in 13, the tolerance in 14 and the fit table's name in 15. Arguments go in as they
  // stand, blanks included: a count of "4 " puts two blanks before h7, and token 14 comes out
  // empty, which one of the cases relies on.
  return "drawing.txt 2 2 0 0 0 0 1 3 15 0 " + extra + " " + style + " " + count + " " + fit +
         " fits.txt 1 D";
}

// The fixture pairs a temporary folder, holding a drawing and a fit table under the names that
// line() writes, with failureOf, which runs a command against that folder and turns a thrown
// Failure into a value.
class RunSituations : public ::testing::Test {
 protected:
  // As a member it is made anew with the fixture object, which gtest creates for each test, so
  // tests do not share files.
  testing::TemporaryDirectory directory{"diadim-situations-"};

  // gtest calls this before the test, and the test calls it again after each case to undo a fit
  // table that the case wrote. It must therefore stay repeatable and write the files whole.
  void SetUp() override {
    directory.write("drawing.txt", testing::kExampleDrawing);
    // The example's circle has a radius of 12.5, so its diameter of 25 falls under the bound 30.
    // H7 and h7 are separate classes here, told apart by the letter's case alone.
    directory.write("fits.txt", testing::kFitTableHeading +
                                    "H7/30/+0.021/0\r\nh7/30/0/-0.021\r\nh7/500/0/-0.063\r\n");
  }

  // Runs the command in this process and gives the Failure it threw, or nothing when an answer was
  // computed. Only Failure is caught: any other exception leaves this method and fails the test
  // instead of passing for a slip.
  std::optional<Failure> failureOf(const std::string& command) const {
    const SystemPath folder{directory.path().native()};
    // The first lambda holds folder by reference, which is sound because both are locals of this
    // call and folder is declared first. readWholeFile makes the run read the real files, so what
    // a case wrote to disk is what gets parsed.
    const RunEnvironment environment{[&] { return folder; }, readWholeFile};
    try {
      // The command is UTF-8 in this source and is converted to the encoding of a program argument
      // first, so full-width and Japanese characters take the same way in as typed ones. The
      // answer is dropped, since only success or failure matters here.
      computeAnswer(encodeArgument(fromUtf8(command)), environment);
    } catch (const Failure& failure) {
      return failure;
    }
    return std::nullopt;
  }
};

// Each case goes through the same steps: write its fit table if it has one, run the command, put
// the fixture's files back, then compare. The cases share one folder, so their independence rests
// on that restoring step.
TEST_F(RunSituations, EachSlipIsNamedAsTypedWithWhatToWrite) {
  const std::string fitgen = toUtf8(fitgenProgram());
  const struct {
    const char* situation;
    std::string command;
    // Empty stands for "leave the fixture's table", so a table file without any text cannot be
    // expressed as a case.
    std::string fits;                 // the fit table's text, where it is not the fixture's
    std::optional<FailureKind> kind;  // none: drawn
    // This and the next two are searched for as parts of the whole text, so wording around them
    // may change freely. In a case without a kind they stay empty and are not compared.
    const char* detail;               // Japanese, words of it
    const char* hint;                 // Japanese, words of it
    const char* english;              // the hint in English, words of it
  } cases[] = {
      // Tokens 12 and 13 are whole numbers.
      {"a style of 1.5", line("1.5", "0", "h7"), "", FailureKind::invalidArgument,
       "トークン 12（公差の表し方）「1.5」は整数ではありません", "トークン 12 には",
       "Give token 12 0"},
      {"a count of 4.7", line("0", "4.7", "h7"), "", FailureKind::invalidArgument,
       "トークン 13（個数）「4.7」は整数ではありません", "2 以上 9999 以下", "2 to 9999"},
      {"a count of 4.0", line("0", "4.0", "h7"), "", std::nullopt, "", "", ""},
      {"a style of 1.5 without a tolerance", line("1.5", "0", "z"), "", std::nullopt, "", "", ""},
      // The count as typed with its mark, or in full width.
      {"4x", line("0", "4x", "h7"), "", FailureKind::typeMismatch,
       "「4x」は数値ではありません。個数は数値だけで書きます", "「4」のように数値だけを書いて",
       "the number alone, \"4\": diadim adds the ×"},
      {"4×", line("0", "4×", "h7"), "", FailureKind::typeMismatch, "「4×」は数値ではありません",
       "× は diadim が付けます", "adds the ×"},
      {"x4", line("0", "x4", "h7"), "", FailureKind::typeMismatch, "「x4」", "「4」", "\"4\""},
      {"4個 in full width", line("0", "１２個", "h7"), "", FailureKind::typeMismatch, "「１２個」",
       "「12」のように数値だけ", "\"12\""},
      {"a full-width digit", line("0", "３", "h7"), "", FailureKind::typeMismatch,
       "トークン 13（個数）「３」の 1 文字目「３」が全角文字です",
       "トークン 13（個数）は半角文字で「3」のように", "Write token 13 (count) in half-width"},
      {"a full-width text lift", "drawing.txt 2 2 0 0 0 0 １．５ 3 15 0 N 0 0 h7 fits.txt 1 D", "",
       FailureKind::typeMismatch, "トークン 7（参照線から文字までの間隔）「１．５」の 1 文字目",
       "「1.5」", "\"1.5\""},
      // A count given twice.
      {"a count in token 13 and in the extra text", line("0", "4", "h7", "4×"), "",
       FailureKind::invalidArgument,
       "トークン 11（追加文字）「4×」が個数で始まっていますが、トークン 13（個数）にも個数 4",
       "追加文字は個数を除いて「N」と", "without it: \"N\""},
      {"4-キリ with a count", line("0", "4", "h7", "4-キリ"), "", FailureKind::invalidArgument,
       "「4-キリ」が個数で始まって", "「キリ」", "\"キリ\""},
      {"４×キリ with a count", line("0", "2", "h7", "４×キリ"), "", FailureKind::invalidArgument,
       "個数 2", "「キリ」", "\"キリ\""},
      {"4× in the extra text without a count", line("0", "0", "h7", "4×"), "", std::nullopt, "", "",
       ""},
      // Token 14 as designers type it.
      {"+/-0.05", line("0", "0", "+/-0.05"), "", FailureKind::invalidArgument,
       "「+/-0.05」は寸法許容差になっていません。上下同じ許容差は ± で書きます", "「±0.05」",
       "\"±0.05\""},
      {"なし", line("0", "0", "なし"), "", FailureKind::subscriptOutOfRange,
       "「なし」は公差なしの意味と思われますが、公差なしは z で書きます", "z（または Z）",
       "write z (or Z) as token 14"},
      {"無し", line("0", "0", "無し"), "", FailureKind::subscriptOutOfRange, "公差なしは z",
       "z（または Z）", "write z"},
      {"a dash", line("0", "0", "-"), "", FailureKind::subscriptOutOfRange, "「-」は公差なし",
       "z（または Z）", "write z"},
      {"a full-width blank behind the class", line("0", "0", "H7\u3000"), "",
       FailureKind::subscriptOutOfRange, "「H7\u3000」の 3 文字目が全角の空白です",
       "半角文字で「H7」", "\"H7\""},
      {"a full-width blank between two tokens",
       "drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 H7\u3000fits.txt 1 D", "",
       FailureKind::subscriptOutOfRange, "トークン 17（直径記号）がありません",
       "トークン 14（公差）「H7\u3000fits.txt」に全角の空白があります", "holds a full-width blank"},
      {"a deviation of more digits than a drawing shows", line("0", "0", "+0.1234567/0"), "",
       FailureKind::invalidArgument, "「+0.1234567」は桁数が多すぎます", "小数点以下 6 桁まで",
       "at most 6 decimals"},
      // Two blanks in a row, wherever they stand, named as the shift.
      {"two blanks after token 0", "drawing.txt  2 2 0 0 0 0 1 3 15 0 N 0 0 h7 fits.txt 1 D", "",
       FailureKind::typeMismatch, "トークン 12（公差の表し方）「N」は数値ではありません",
       "トークン 1（線色）の前に半角空白が 2 個続いている",
       "Two blanks stand in a row before token 1"},
      {"two blanks after token 1", "drawing.txt 2  2 0 0 0 0 1 3 15 0 N 0 0 h7 fits.txt 1 D", "",
       FailureKind::typeMismatch, "トークン 12（公差の表し方）「N」",
       "トークン 2（寸法文字の文字種）の前に半角空白が 2 個続いている", "before token 2"},
      {"two blanks before the count", "drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0  4 h7 fits.txt 1 D", "",
       FailureKind::typeMismatch, "トークン 13（個数）「」は数値ではありません",
       "トークン 13（個数）の前に半角空白が 2 個", "before token 13 (count)"},
      {"two blanks before the fit table", "drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 h7  fits.txt 1 D",
       "", FailureKind::fileCannotBeOpened, "はめあい表が指定されていません",
       "トークン 15（はめあい表のファイル名）の前に半角空白が 2 個", "before token 15"},
      {"two blanks before the tolerance", line("0", "4 ", "h7"), "",
       FailureKind::subscriptOutOfRange, "トークン 14（公差）が空です",
       "トークン 14（公差）の前に半角空白が 2 個", "before token 14 (tolerance)"},
      {"two blanks before the tolerance text type",
       "drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 h7 fits.txt  1 D", "", FailureKind::typeMismatch,
       "トークン 16（寸法許容差の文字種）",
       "トークン 16（寸法許容差の文字種）の前に半角空白が 2 個", "before token 16"},
      // The fit table.
      {"a table saved as CSV", line("0", "0", "h7"),
       "code,size bound,upper,lower\r\nh7,30,0,-0.021\r\n", FailureKind::typeMismatch,
       "はめあい表の 2 行目「h7,30,0,-0.021」のフィールドがカンマ（CSV "
       "形式で保存した表）で区切られ",
       "カンマやタブを / に置き換え", "replace each comma or tab by /"},
      {"a table with tabs", line("0", "0", "h7"), "code\tsize\r\nh7\t30\t0\t-0.021\r\n",
       FailureKind::typeMismatch, "タブで区切られています", "テキスト（.txt）として保存",
       "save it as text (.txt)"},
      {"a table without its heading", line("0", "0", "h7"), "h7/3/0/-0.010\r\nh7/30/0/-0.021\r\n",
       FailureKind::typeMismatch,
       "はめあい表に見出しの行がありません。はめあい表の 1 行目「h7/3/0/-0.010」",
       "code/size bound/upper/lower のような見出し", "Add a heading as the first line"},
      {"a letter O in a deviation", line("0", "0", "h7"),
       testing::kFitTableHeading + "h7/30/0/-0.O21\r\n", FailureKind::typeMismatch,
       "「fits.txt」のはめあい表の 2 "
       "行目「h7/30/0/-0.O21」の許容差「-0.O21」が数値になっていません",
       "英字の O は 0 ではありません", "the letter O is not 0"},
      {"a blank behind a deviation", line("0", "0", "h7"),
       testing::kFitTableHeading + "h7/30/0/-0.021 \r\n", FailureKind::typeMismatch,
       "の許容差「-0.021 」が数値になっていません", "mm 単位の数値", "a number in mm"},
      {"a full-width digit in a deviation", line("0", "0", "h7"),
       testing::kFitTableHeading + "h7/30/０/-0.021\r\n", FailureKind::typeMismatch,
       "の許容差「０」が数値になっていません", "半角の数字", "half-width digits"},
      {"a decimal comma", line("0", "0", "±0,05"), "", FailureKind::invalidArgument,
       "「±0,05」は寸法許容差になっていません。± の後には符号のない数値を書きます", "±0.05",
       "±0.05"},
      {"a diameter beyond the table's sizes", line("0", "0", "h7"),
       testing::kFitTableHeading + "h7/18/0/-0.018\r\nh7/20/0/-0.021\r\n",
       FailureKind::subscriptOutOfRange, "直径 20 mm までで、直径 25 mm には対応していません",
       "fitgen で直径 25 mm までの表を作れます", "--max-size 25 -o fits-h7.txt h7"},
      {"a diameter in a table's blank heading", line("0", "0", "h7"), "\r\nh7/30/0/-0.021\r\n",
       std::nullopt, "", "", ""},
  };
  for (const auto& c : cases) {
    if (!c.fits.empty()) {
      // Replaces the whole table, heading included. A case that wants the usual heading has to put
      // kFitTableHeading in front of its rows itself.
      directory.write("fits.txt", c.fits);
    }
    const std::optional<Failure> failure = failureOf(c.command);
    // Restored right after the run and before the first check, because the continue below skips
    // the rest of the loop body. Placed further down, a drawn case with its own table would leave
    // that table to the next case.
    SetUp();
    // No kind means that the input only looks like a slip, such as a count of 4.0 or a style of
    // 1.5 beside the tolerance z. The run must then succeed, and there are no words to compare.
    if (!c.kind) {
      // The message gives the unexpected failure's text. The inner condition keeps it from reading
      // an empty optional.
      EXPECT_FALSE(failure) << c.situation << ": " << (failure ? detailText(*failure) : "");
      continue;
    }
    // An assertion rather than an expectation, because the lines below dereference the optional.
    // It ends the whole test, so the cases after this one are not run.
    ASSERT_TRUE(failure) << c.situation;
    // Comparing the kinds' names makes a mismatch readable in the test's output.
    EXPECT_EQ(kindName(failure->kind), kindName(*c.kind)) << c.situation;
    // The detail is checked in Japanese alone; the table's English column belongs to the hint.
    EXPECT_NE(detailText(*failure, Language::japanese).find(c.detail), std::string::npos)
        << c.situation << ": " << detailText(*failure, Language::japanese);
    // The hint is rendered from the same failure once per language, so a translation that lost its
    // number or its suggested text shows up even when the other language is right.
    const std::string hint = messageText(hintOf(*failure), Language::japanese);
    EXPECT_NE(hint.find(c.hint), std::string::npos) << c.situation << ": " << hint;
    const std::string english = messageText(hintOf(*failure), Language::english);
    EXPECT_NE(english.find(c.english), std::string::npos) << c.situation << ": " << english;
  }
}

}  // namespace
}  // namespace diadim
