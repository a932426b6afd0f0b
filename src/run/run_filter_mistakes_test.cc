// What a designer typed in token 14 and most likely meant otherwise, on runs
// over real files: the kind, what happened in the designer's terms and what
// to write instead, in Japanese and in English.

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

// Runs the whole computation on a drawing and a fit table that SetUp writes into a temporary
// directory, so a test only has to name token 14. failureOf turns the exception of such a run into
// a value to inspect, and a run that succeeds into an empty optional. A test that needs another
// drawing writes it over drawing.txt before it calls failureOf.
class RunMistakes : public ::testing::Test {
 protected:
  testing::TemporaryDirectory directory{"diadim-mistakes-"};

  // Googletest calls this before each test on a new fixture object, so a drawing that one test
  // overwrites does not reach the next.
  void SetUp() override {
    directory.write("drawing.txt", testing::kExampleDrawing);
    // The drawing's circle is 25 mm across, so its classes are found in the rows for 30. Which
    // classes are present matters to the cases below: H7 and h9 each serve as the half of a fit
    // that is found, so that the other half is the one reported missing.
    directory.write("fits.txt", testing::kFitTableHeading +
                                    "H7/30/+0.021/0\r\nh7/30/0/-0.021\r\nh9/30/0/-0.052\r\n");
  }

  // Returns a copy, as the exception object ends with the handler. Exceptions of another type are
  // not caught here and fail the test in googletest. The answer of a successful run is dropped: an
  // empty result says that the run went through, not that it drew the right records.
  std::optional<Failure> failureOf(const std::string& fitClass) const {
    const SystemPath folder{directory.path().native()};
    // The lambda refers to the local folder, so this environment must not outlive the call.
    const RunEnvironment environment{[&] { return folder; }, readWholeFile};
    try {
      computeAnswer(encodeArgument(fromUtf8(testing::exampleCommand(fitClass))), environment);
    } catch (const Failure& failure) {
      return failure;
    }
    return std::nullopt;
  }
};

// The first rows have wrong characters or a wrong form and are reported about token 14 itself.
// From g7 on, the text is looked up as a class and reported as a row that fits.txt lacks; Js6 and
// h77 fail the same lookup, but their hints speak of case and grade instead of tables.
TEST_F(RunMistakes, TypedTolerancesAreNamedInTheDesignersTermsWithWhatToWrite) {
  // Ends the hints of the four rows with full-width characters, behind the token rewritten in
  // half-width.
  const std::string halfWidth = "公差クラス、符号、数値、/ は半角でないと読み取れません。";
  const std::string halfWidthEnglish =
      "diadim reads classes, signs, numbers and the / only in half-width.";
  const std::string plusMinus =
      "「±0.05」のように書いてください（± は「ぷらすまいなす」と入力して変換すると出ます）。上と下"
      "の許容差を分けて「+0.05/-0.05」と書くこともできます。";
  const std::string plusMinusEnglish =
      "Write \"±0.05\": ± is one character (Japanese input gives it for ぷらすまいなす). Or write "
      "the upper and the lower deviation: \"+0.05/-0.05\".";
  // Opens the hints for H10 and q7; what follows depends on whether a supplied table holds the
  // class.
  const std::string checkClass =
      "トークン 14 に指定した公差クラスを確認してください。大文字と小文字は区別されます（H7 "
      "は穴、h7 "
      "は軸）。";
  // Ends in a space because another English sentence is appended; the Japanese text needs none.
  const std::string checkClassEnglish =
      "Check the class given as token 14: upper and lower case differ (H7 is a hole, h7 a shaft). ";
  // Asked for at run time and spliced into the expected hints for g7 and H7/h11, so that the rows
  // do not fix how the program is named where the test runs.
  const std::string fitgen = toUtf8(fitgenProgram());
  const struct {
    const char* token;
    // Kept per row because it does not follow from the mistake: full-width ＋０．１／－０．０５ gives
    // subscriptOutOfRange, ±０．０５ gives invalidArgument.
    FailureKind kind;
    // Places count from 1 in characters, not bytes: in +0.1/－0.05 five half-width characters come
    // first, so the full-width sign is the 6th.
    std::string detail;   // Japanese
    // The correction depends on what was typed: 0.05 becomes +0.05/0 but -0.02 becomes 0/-0.02, as
    // the sign tells the side, and h6G7 becomes G7/h6, as the hole comes first.
    std::string hint;     // Japanese
    std::string english;  // the hint
  } cases[] = {
      {"＋０．１／－０．０５", FailureKind::subscriptOutOfRange,
       "トークン 14（公差）「＋０．１／－０．０５」の 1 文字目「＋」が全角文字です",
       "トークン 14 は半角文字で「+0.1/-0.05」のように書いてください。" + halfWidth,
       "Write token 14 in half-width characters: \"+0.1/-0.05\". " + halfWidthEnglish},
      {"±０．０５", FailureKind::invalidArgument,
       "トークン 14（公差）「±０．０５」の 2 文字目「０」が全角文字です",
       "トークン 14 は半角文字で「±0.05」のように書いてください。" + halfWidth,
       "Write token 14 in half-width characters: \"±0.05\". " + halfWidthEnglish},
      {"Ｈ７", FailureKind::subscriptOutOfRange,
       "トークン 14（公差）「Ｈ７」の 1 文字目「Ｈ」が全角文字です",
       "トークン 14 は半角文字で「H7」のように書いてください。" + halfWidth,
       "Write token 14 in half-width characters: \"H7\". " + halfWidthEnglish},
      {"+0.1/－0.05", FailureKind::invalidArgument,
       "トークン 14（公差）「+0.1/－0.05」の 6 文字目「－」が全角文字です",
       "トークン 14 は半角文字で「+0.1/-0.05」のように書いてください。" + halfWidth,
       "Write token 14 in half-width characters: \"+0.1/-0.05\". " + halfWidthEnglish},
      {"+-0.05", FailureKind::subscriptOutOfRange,
       "トークン 14（公差）「+-0.05」は寸法許容差になっていません。上下同じ許容差は ± で書きます",
       plusMinus, plusMinusEnglish},
      {"-+0.05", FailureKind::subscriptOutOfRange,
       "トークン 14（公差）「-+0.05」は寸法許容差になっていません。上下同じ許容差は ± で書きます",
       plusMinus, plusMinusEnglish},
      {"0.05", FailureKind::subscriptOutOfRange,
       "トークン 14（公差）「0.05」は数値が 1 つだけです。寸法許容差には上の許容差と下の許容差が必"
       "要です",
       "上の許容差と下の許容差を / で区切って「+0.05/0」のように書いてください。上下同じなら「±0."
       "05」と書きます。",
       "Write the upper and the lower deviation with / between them, as \"+0.05/0\", or "
       "\"±0.05\" for the same up and down."},
      {"-0.02", FailureKind::subscriptOutOfRange,
       "トークン 14（公差）「-0.02」は数値が 1 つだけです。寸法許容差には上の許容差と下の許容差が"
       "必要です",
       "上の許容差と下の許容差を / で区切って「0/-0.02」のように書いてください。上下同じなら「±0."
       "02」と書きます。",
       "Write the upper and the lower deviation with / between them, as \"0/-0.02\", or "
       "\"±0.02\" for the same up and down."},
      {"H7g6", FailureKind::subscriptOutOfRange,
       "トークン 14（公差）「H7g6」は、2 つの公差クラスの間に「/」がないように見えます",
       "はめあいは、穴と軸の公差クラスの間に / を入れて「H7/g6」のように書いてください。",
       "Write a fit with / between the hole's class and the shaft's: \"H7/g6\"."},
      {"h6G7", FailureKind::subscriptOutOfRange,
       "トークン 14（公差）「h6G7」は、2 つの公差クラスの間に「/」がないように見えます",
       "はめあいは、穴と軸の公差クラスの間に / を入れて「G7/h6」のように書いてください。",
       "Write a fit with / between the hole's class and the shaft's: \"G7/h6\"."},
      {"\"H7\"", FailureKind::subscriptOutOfRange,
       "トークン 14（公差）「\"H7\"」が引用符で囲まれています",
       "トークン 14 は引用符を付けずに「H7」と書いてください。ホストは引用符も文字としてそのまま渡"
       "します。",
       "Write token 14 without quotation marks: \"H7\". The host passes every character of it as "
       "it stands, quotation marks too."},
      {"g7", FailureKind::subscriptOutOfRange,
       "はめあい表「fits.txt」に公差クラス「g7」の行がありません（直径 25 mm）",
       "「g7」は diadim に付属のはめあい表にありませんが、fitgen で作れます。交換ファイルのフォル"
       "ダーでコマンドプロンプトを開いて「" +
           fitgen +
           " -o fits-g7.txt g7」を実行し、トークン 15 に「fits-g7.txt」を指定してください。",
       "No table that comes with diadim holds \"g7\"; fitgen makes one. In a command prompt in "
       "the exchange file's folder, run \"" +
           fitgen + " -o fits-g7.txt g7\", then name \"fits-g7.txt\" as token 15."},
      {"Js6", FailureKind::subscriptOutOfRange,
       "はめあい表「fits.txt」に公差クラス「Js6」の行がありません（直径 25 mm）",
       "「Js6」は大文字と小文字が混ざっています。大文字は穴、小文字は軸の公差クラスです。軸なら「"
       "js6」、穴なら「JS6」と書いてください。",
       "\"Js6\" mixes upper and lower case: upper case is a hole's class, lower case a shaft's. "
       "Write \"js6\" for the shaft or \"JS6\" for the hole."},
      {"h77", FailureKind::subscriptOutOfRange,
       "はめあい表「fits.txt」に公差クラス「h77」の行がありません（直径 25 mm）",
       "ISO 286 に等級 77 はありません（等級は 01、0、1～18 で、はめあい表に入るのは 1～18 です）"
       "。「h77」の等級を確認してください。",
       "ISO 286 has no grade 77: its grades are 01, 0 and 1 to 18, and a fit table holds 1 to 18. "
       "Check the grade of \"h77\"."},
      // The parts of a fit from one table, never the table of one part alone.
      {"H11/h9", FailureKind::subscriptOutOfRange,
       "はめあい表「fits.txt」に公差クラス「H11」の行がありません（直径 25 mm）",
       "「H11」と「h9」の両方が入ったはめあい表は、diadim に付属の「fits-coarse.txt」です。交換フ"
       "ァイルのフォルダーにコピーし、トークン 15 で指定してください。",
       "The tables that come with diadim hold both \"H11\" and \"h9\" in \"fits-coarse.txt\": "
       "copy it into the exchange file's folder and name it as token 15."},
      {"H7/h11", FailureKind::subscriptOutOfRange,
       "はめあい表「fits.txt」に公差クラス「h11」の行がありません（直径 25 mm）",
       "「H7」と「h11」の両方が入った付属のはめあい表はありません（トークン 15 で指定できる表は 1 "
       "つです）。fitgen で両方を入れた表を作れます。交換ファイルのフォルダーでコマンドプロンプトを"
       "開いて「" +
           fitgen +
           " -o fits-H7-h11.txt H7 h11」を実行し、トークン 15 に「fits-H7-h11.txt」を指定してくだ"
           "さい。",
       "No table that comes with diadim holds both \"H7\" and \"h11\", and token 15 names one "
       "table; fitgen makes one with both. In a command prompt in the exchange file's folder, run "
       "\"" +
           fitgen + " -o fits-H7-h11.txt H7 h11\", then name \"fits-H7-h11.txt\" as token 15."},
      {"H10", FailureKind::subscriptOutOfRange,
       "はめあい表「fits.txt」に公差クラス「H10」の行がありません（直径 25 mm）",
       checkClass +
           "「H10」は diadim に付属のはめあい表「fits-coarse.txt」にあります。使うはめあい表を交換"
           "ファイルのフォルダーにコピーし、トークン 15 で指定してください。",
       checkClassEnglish +
           "The tables that come with diadim hold \"H10\" in \"fits-coarse.txt\": copy the one "
           "you need into the exchange file's folder and name it as token 15."},
      {"q7", FailureKind::subscriptOutOfRange,
       "はめあい表「fits.txt」に公差クラス「q7」の行がありません（直径 25 mm）",
       checkClass + "「q7」は diadim に付属のどのはめあい表にもありません。",
       checkClassEnglish + "\"q7\" is in none of the tables that come with diadim."},
  };
  for (const auto& c : cases) {
    const std::optional<Failure> failure = failureOf(c.token);
    // An assertion that ends the test, because the lines below dereference the optional, which is
    // undefined when it is empty. Later rows are then not run.
    ASSERT_TRUE(failure.has_value()) << c.token;
    EXPECT_EQ(failure->kind, c.kind) << c.token;
    EXPECT_EQ(detailText(*failure, Language::japanese), c.detail) << c.token;
    EXPECT_EQ(messageText(hintOf(*failure), Language::japanese), c.hint) << c.token;
    EXPECT_EQ(messageText(hintOf(*failure), Language::english), c.english) << c.token;
  }
  // A class the table holds is no mistake, however it is spelt.
  EXPECT_FALSE(failureOf("H7").has_value());
}

TEST_F(RunMistakes, BeyondTheSizesOfTheStandardTheDeviationsAreWrittenAsNumbers) {
  // Replaces the drawing from SetUp. The ci record now has radius 2000, so the diameter is 4000
  // mm, beyond the 3150 mm that the hint names.
  directory.write("drawing.txt",
                  "hcw 2.5 3.5 5\r\nhcd 0.5 0.75 1\r\nhch 2.5 3.5 5\r\nlg1\r\nly3\r\n"
                  "hs 1 1 5\r\nci 100 50 2000\r\nhp2  2115 70\r\nhp3   2130 70\r\n"
                  "hp4   2130 70\r\n");
  const std::optional<Failure> failure = failureOf("h7");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(messageText(hintOf(*failure), Language::japanese),
            "ISO 286 の公差クラスは 3150 mm までです。直径 4000 mm では、トークン 14 に +0.5/-0.5 "
            "や ±0.5 のように許容差を数値で書いてください。");
  // The same drawing goes through with numeric deviations, so it was the class that stopped the
  // run above, not the drawing.
  EXPECT_FALSE(failureOf("+0.5/-0.5").has_value());
}

}  // namespace
}  // namespace diadim
