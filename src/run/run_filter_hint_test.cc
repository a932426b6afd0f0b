// What the message box tells the user to do next, for the failures users meet
// most: each hint as its failure's site chose it, in English and in Japanese,
// on runs over real files.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/failure.h"
#include "example_run.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "run/run_filter.h"
#include "temporary_directory.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;

// Runs the filter's computation on files in a temporary folder and compares the advice attached to
// each resulting failure with the exact text expected. Each test writes its drawings and tables
// first, then passes a command line to failureOf, which turns a thrown Failure into a value. From
// there the advice is read in one of two ways: hintIn cuts it out of the whole message box text,
// or hintOf takes it straight from the failure. The read-only test goes round failureOf and calls
// replaceFile itself, because failureOf computes an answer and does not write it.
class RunHints : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each TEST_F, so each test starts with its own
  // directory object and has to write the files it needs.
  testing::TemporaryDirectory directory{"diadim-hints-"};

  SystemPath folder() const { return {directory.path().native()}; }

  // The run on the folder's files, as the real run reads them; its failure.
  std::optional<Failure> failureOf(const std::string& arguments) const {
    // The lambda calls folder() when the run asks for it, and readWholeFile gives the run real
    // file access, so a missing file fails here as it does on disk.
    const RunEnvironment environment{[&] { return folder(); }, readWholeFile};
    try {
      // The answer is dropped, so drawing.txt keeps its content and the rows of a case table can
      // share the files written once before the loop.
      computeAnswer(encodeArgument(decodeCodePage(arguments)), environment);
    } catch (const Failure& failure) {
      return failure;
    }
    // An empty result means the run succeeded. Only Failure is caught above; another exception
    // type leaves the function and fails the test.
    return std::nullopt;
  }

  // The folder as a hint shows it, whole and quoted, with its separator at the
  // end.
  std::string shownFolder(Language language) const {
    // The folder's name is known only at run time, so the expected texts that contain it are built
    // from this. The cast narrows the platform's separator character so that it can be appended to
    // a UTF-8 string; it loses nothing, since the separator is ASCII.
    const std::string shown = toUtf8(shownPath(folder())) + static_cast<char>(kPathSeparator);
    return language == Language::english ? "\"" + shown + "\"" : "「" + shown + "」";
  }
};

// What the box says to do: between what happened and the kind.
std::string hintIn(const std::string& boxText) {
  // Paragraphs in the box are parted by an empty line. Searching from both ends keeps a hint whole
  // even if it holds an empty line itself.
  const std::size_t gap = boxText.find("\n\n");
  const std::size_t last = boxText.rfind("\n\n");
  // With one gap both searches give the same position, and with none both give npos, so either way
  // there is no middle paragraph. The text returned then quotes the box, which makes the failed
  // comparison readable. For "A\n\nB\n\nC" gap is 1 and last is 4, so substr(3, 1) gives "B".
  return gap == last ? "(no hint in \"" + boxText + "\")" : boxText.substr(gap + 2, last - gap - 2);
}

// The hints are compared through the full box text, so this also covers their place between the
// first paragraph and the last. Two edits build most command lines: substr(11) drops the 11
// characters of "drawing.txt" to put another file in token 0, and replace swaps the 8 characters
// of "fits.txt" for another table.
TEST_F(RunHints, EachFailureUsersMeetSaysWhatToDoAboutIt) {
  directory.write("drawing.txt", testing::kExampleDrawing);
  directory.write("fits.txt", testing::kH7FitTable);
  // The point hp2 equals the circle's centre (100, 50), so the leader has no direction.
  directory.write("hp2-at-centre.txt",
                  "hs 1\r\nci 100 50 12.5\r\nhp2  100 50\r\nhp3   130 70\r\nhp4   130 70\r\n");
  // The circle record stops after two numbers. Here too hp2 lies on the centre, yet the expected
  // hint is the one for the record's form, so the form has to be judged first.
  directory.write("no-radius.txt", "ci 100 50\r\nhp2  100 50\r\nhp3   130 70\r\nhp4   130 70\r\n");
  // Cut at every single blank, "100  50 5" gives "100", "", "50" and "5": the centre's y is empty
  // and the radius is no longer in its place.
  directory.write("two-blanks.txt",
                  "ci 100  50 5\r\nhp2  100 50\r\nhp3   130 70\r\nhp4   130 70\r\n");
  // Only hp2 is malformed, with one blank after its name where two are needed; hp3 and hp4 keep
  // their blanks and should not be what is reported.
  directory.write("no-blanks.txt", "ci 100 50 5\r\nhp2 100 50\r\nhp3   130 70\r\nhp4   130 70\r\n");
  // Diameter 25 is beyond the bound 18, and the next h7 row has a bound but no deviations. The
  // expected hint is to make a larger table, not to complete the row, so this row must stay
  // distinct from the one in cut-short.txt.
  directory.write("guarded.txt", "code\r\nh7/18/0/-0.018\r\nh7/1E+300\r\n");
  // Diameter 25 is within the bound 30, so this row is the one selected, and it has an upper
  // deviation but no lower one.
  directory.write("cut-short.txt", "code\r\nh7/30/0\r\n");
  // The texts are std::string because some of them are put together at run time from the folder
  // and from fitgenProgram().
  const struct {
    const char* name;
    std::string arguments;
    std::string english;
    std::string japanese;
  } cases[] = {
      {"17 tokens", "drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 h7 fits.txt 1",
       "Check the command line set up in the host: 18 tokens, each separated by one blank.",
       "ホストに設定したコマンドラインを確認してください。トークンは 18 個必要で、それぞれ半角空白 "
       "1 個で区切ります。"},
      {"the exchange file missing", "missing.txt" + testing::exampleCommand().substr(11),
       "In the host's settings, check that diadim is started with the exchange file's folder as "
       "its working folder, and that token 0 is the exchange file's name.",
       "ホストの設定で、diadim "
       "を起動するときの作業フォルダーが交換ファイルのあるフォルダーになっているか、トークン 0 "
       "が交換ファイル名になっているかを確認してください。"},
      {"the fit table missing",
       testing::exampleCommand().replace(testing::exampleCommand().find("fits.txt"), 8,
                                         "nofits.txt"),
       "diadim reads the fit table from " + shownFolder(Language::english) +
           ". Copy the table into that folder, or name another table as token 15. The tables that "
           "come with diadim are in the data folder of the diadim zip file.",
       "はめあい表は" + shownFolder(Language::japanese) +
           "から読み込みます。このフォルダーにはめあい表をコピーするか、トークン 15 "
           "で別のはめあい表を指定してください。diadim に付属のはめあい表は、diadim の zip "
           "ファイル内の data フォルダーにあります。"},
      {"hp2 at the centre", "hp2-at-centre.txt" + testing::exampleCommand("z").substr(11),
       "Pick the leader's end (hp2) elsewhere, away from the circle's centre.",
       "引出線の終点（hp2）を、円の中心から離れた位置で指示し直してください。"},
      {"a circle without its radius", "no-radius.txt" + testing::exampleCommand("z").substr(11),
       "A circle record reads \"ci x y r\": the x and y of the centre and the radius, separated by "
       "single blanks. Check the exchange file the host writes.",
       "円のレコードは「ci x y r」の形式で、中心の x 座標、y "
       "座標、半径を半角空白で区切って書きます。ホストが出力する交換ファイルの内容を確認してくださ"
       "い。"},
      {"a circle whose centre is no number",
       "two-blanks.txt" + testing::exampleCommand("z").substr(11),
       "A circle record reads \"ci x y r\": the x and y of the centre and the radius, separated by "
       "single blanks. Check the exchange file the host writes.",
       "円のレコードは「ci x y r」の形式で、中心の x 座標、y "
       "座標、半径を半角空白で区切って書きます。ホストが出力する交換ファイルの内容を確認してくださ"
       "い。"},
      {"a point without its blanks", "no-blanks.txt" + testing::exampleCommand("z").substr(11),
       "A point record reads \"hp2\", 2 blanks, then x and y separated by one blank.",
       "点のレコードは「hp2」の後に空白を 2 個入れ、x 座標と y 座標を半角空白 1 "
       "個で区切って書きます。"},
      {"a class the table lacks", testing::exampleCommand("H10"),
       "Check the class given as token 14: upper and lower case differ (H7 is a hole, h7 a shaft). "
       "The tables that come with diadim hold \"H10\" in \"fits-coarse.txt\": copy the one you "
       "need into the exchange file's folder and name it as token 15.",
       "トークン 14 に指定した公差クラスを確認してください。大文字と小文字は区別されます（H7 "
       "は穴、h7 は軸）。「H10」は diadim "
       "に付属のはめあい表「fits-coarse.txt」にあります。使うはめあ"
       "い表を交換ファイルのフォルダーにコピーし、トークン 15 で指定してください。"},
      {"beyond the class's sizes",
       testing::exampleCommand().replace(testing::exampleCommand().find("fits.txt"), 8,
                                         "guarded.txt"),
       "fitgen makes a table that reaches diameter 25 mm: in a command prompt in the exchange "
       "file's folder, run \"" +
           toUtf8(fitgenProgram()) +
           " --max-size 25 -o fits-h7.txt h7\", then name \"fits-h7.txt\" as token 15. Or write "
           "the deviations in token 14 as numbers, such as +0.1/-0.05.",
       "fitgen で直径 25 mm までの表を作れます。交換ファイルのフォルダーでコマンドプロンプトを開い"
       "て「" +
           toUtf8(fitgenProgram()) +
           " --max-size 25 -o fits-h7.txt h7」を実行し、トークン 15 に「fits-h7.txt」を指定してく"
           "ださい。または、トークン 14 に +0.1/-0.05 のように許容差を数値で書いてください。"},
      {"a row cut short",
       testing::exampleCommand().replace(testing::exampleCommand().find("fits.txt"), 8,
                                         "cut-short.txt"),
       "Complete the row named above in the fit table: code/size bound/upper/lower.",
       "はめあい表の、上に示した行を「公差クラス/寸法の区分の上限/上の許容差/"
       "下の許容差」の形に直してください。"},
      {"a token that is no number, the kind's own hint",
       "drawing.txt 2 2 0 0 five 0 1 3 15 0 N 0 0 z fits.txt 1 D",
       "Check the value named above: it must be a number.",
       "上に示した値が数値になっているか確認してください。"},
  };
  for (const auto& c : cases) {
    const std::optional<Failure> failure = failureOf(c.arguments);
    ASSERT_TRUE(failure.has_value()) << c.name;
    // These are failures of a run in progress, unlike a start without tokens, which takes the
    // information form.
    EXPECT_EQ(failure->form, FailureForm::error) << c.name;
    EXPECT_EQ(hintIn(messageBoxText(*failure, Language::english)), c.english) << c.name;
    EXPECT_EQ(hintIn(messageBoxText(*failure, Language::japanese)), c.japanese) << c.name;
  }
}

// A shift is blamed only when some token fails and the count is above 18. A surplus token alone is
// accepted, as the last check shows, and an empty token among exactly 18 has moved nothing.
TEST_F(RunHints, BlanksThatShiftTheTokensAreNamedWhereATokenFails) {
  directory.write("drawing.txt", testing::kExampleDrawing);
  directory.write("fits.txt", testing::kH7FitTable);
  // In the first case the extra blank makes 19 tokens with token 5 empty, and an empty text is no
  // number, hence the type mismatch.
  const std::string emptyToken5 =
      "Two blanks stand in a row before token 5 (unused number), which is therefore empty. The "
      "host cuts the command line at every single blank, so each token after them moves one "
      "place on. In the host's settings, separate the tokens by one blank each.";
  // The kind shows which token stopped the run, the hint why it was wrong. With " .5" put in after
  // token 7, the N of token 11 lands on token 12, where a number is expected. Blanks after the
  // last token add empty tokens behind it and move none, so "abc" keeps the plain number hint.
  const struct {
    const char* name;
    std::string arguments;
    FailureKind kind;
    std::string hint;  // English
  } cases[] = {
      {"a double blank before token 5", "drawing.txt 2 2 0 0  0 0 1 3 15 0 N 0 0 h7 fits.txt 1 D",
       FailureKind::typeMismatch, emptyToken5},
      {"a double blank before token 15", "drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 h7  fits.txt 1 D",
       FailureKind::fileCannotBeOpened,
       "Two blanks stand in a row before token 15 (fit table file name), which is therefore "
       "empty. The host cuts the command line at every single blank, so each token after them "
       "moves one place on. In the host's settings, separate the tokens by one blank each."},
      {"a blank inside token 14", testing::exampleCommand("H 7"), FailureKind::subscriptOutOfRange,
       "The command line has 19 tokens, not 18: a blank inside a token (H 7 for H7) cuts it in "
       "two, since the host cuts at every single blank, and each token after it moves one place "
       "on; the last one, \"D\", came as token 18. In the host's settings, remove the blank "
       "inside the token."},
      {"a blank inside token 7 puts the extra text N in the place of token 12",
       "drawing.txt 2 2 0 0 0 0 1 .5 3 15 0 N 0 0 h7 fits.txt 1 D", FailureKind::typeMismatch,
       "The command line has 19 tokens, not 18: a blank inside a token (H 7 for H7) cuts it in "
       "two, since the host cuts at every single blank, and each token after it moves one place "
       "on; the last one, \"D\", came as token 18. In the host's settings, remove the blank "
       "inside the token."},
      {"blanks at the end shift nothing",
       "drawing.txt 2 2 0 0 abc 0 1 3 15 0 N 0 0 h7 fits.txt 1 D  ", FailureKind::typeMismatch,
       "Check the value named above: it must be a number."},
      {"an empty token on 18 tokens is no shift",
       "drawing.txt 2 2 0 0  0 1 3 15 0 N 0 0 h7 fits.txt 1 D", FailureKind::typeMismatch,
       "Check the value named above: it must be a number."},
  };
  for (const auto& c : cases) {
    const std::optional<Failure> failure = failureOf(c.arguments);
    ASSERT_TRUE(failure.has_value()) << c.name;
    EXPECT_EQ(failure->kind, c.kind) << c.name;
    // The hint is taken from the failure without the box around it, so this comparison does not
    // depend on the box's paragraphs.
    EXPECT_EQ(messageText(hintOf(*failure), Language::english), c.hint) << c.name;
  }
  // "H 7" leaves "H" as token 14 and "7" as token 15. The failure names the class "H", not a
  // missing file "7", so the form of the class is judged before the table is opened.
  const std::optional<Failure> cut = failureOf(testing::exampleCommand("H 7"));
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(failureLine(*cut, Language::japanese),
            "diadim: 範囲外の参照 (subscript out of range): トークン 14（公差）「H」は公差クラスに"
            "なっていません。公差クラスは H7 や h7 のように記号と等級で書きます");
  EXPECT_EQ(
      messageText(hintOf(*cut), Language::japanese),
      "コマンドラインのトークンが 18 個ではなく 19 "
      "個あります。ホストは半角空白 1 個ごとに区切るので、トークンの中に空白があると（H7 を H "
      "7 と書いたときなど）そこで 2 つに分かれ、後ろのトークンが 1 つずつずれます。最後のト"
      "ークン「D」はトークン 18 になっています。ホストの設定で、トークンの中の空白を取り除い"
      "てください。");
  // Tokens after the 18th are no failure of their own.
  EXPECT_FALSE(failureOf(testing::exampleCommand() + " extra").has_value());
}

// The whole box is compared because it has only two paragraphs, in which hintIn would find no
// hint.
TEST_F(RunHints, StartedWithoutTokensTheBoxIsTheUsageAsInformation) {
  const std::optional<Failure> failure = failureOf("");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, FailureKind::subscriptOutOfRange);
  // The kind is the same subscript failure as for too few tokens; the form alone sets this case
  // apart, and the box leaves the kind out.
  EXPECT_EQ(failure->form, FailureForm::information);
  EXPECT_EQ(messageBoxText(*failure, Language::english),
            "diadim adds a diameter dimension to a circle of your drawing. Your drawing program "
            "(the host) starts it in the exchange file's folder with 18 tokens; started by itself, "
            "diadim does nothing.\n\nHow to set up the host is told in the guide, guide-en.html "
            "(in Japanese: guide-ja.html), in diadim's folder.");
  EXPECT_EQ(messageBoxText(*failure, Language::japanese),
            "diadim "
            "は、図面の円に直径寸法を記入するプログラムです。作図ソフト（ホスト）が、交換ファイルの"
            "あるフォルダーを作業フォルダーにして、18 個のトークンを付けて起動します。diadim "
            "だけを起動しても何も行いません。\n\nホストの設定方法は、diadim "
            "のフォルダーにある使い方（guide-ja.html、英語版は guide-en.html）をご覧ください。");
  // The report's line, for the error stream, names the kind without a count.
  EXPECT_EQ(failureLine(*failure, Language::japanese),
            "diadim: 範囲外の参照 (subscript out of range): "
            "コマンドラインにトークンがありません（18 個必要です）");
}

TEST_F(RunHints, AReadOnlyExchangeFileIsMadeWritableInItsProperties) {
  directory.write("drawing.txt", testing::kExampleDrawing);
  const fs::path drawing = directory.path() / "drawing.txt";
  // Without an option, permissions replaces the whole set, so every write permission is gone when
  // replaceFile runs.
  fs::permissions(drawing, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Declared outside the try so that the failure outlives the handler and can be checked after the
  // permissions are restored.
  std::optional<Failure> failure;
  try {
    // The last argument is the text just written to the file, so the drawing is unchanged from
    // what the call is told the host wrote, and the read-only state is the one obstacle set up.
    replaceFile({drawing.native()}, "answer", testing::kExampleDrawing);
  } catch (const Failure& caught) {
    failure = caught;
  }
  // This comes before the skip and the checks, so the file is writable again whichever way the
  // test ends; on Windows a read-only file could not be deleted with its folder.
  fs::permissions(drawing, fs::perms::owner_write, fs::perm_options::add);
  // Permission bits do not bind some users, such as root. The write then succeeds and there is no
  // hint to check, so the test is skipped and not failed.
  if (!failure) {
    GTEST_SKIP() << "this user may write a read-only file";
  }
  EXPECT_EQ(hintIn(messageBoxText(*failure, Language::english)),
            "In Explorer, right-click the exchange file, choose Properties and clear "
            "\"Read-only\", then run the command again.");
  EXPECT_EQ(hintIn(messageBoxText(*failure, Language::japanese)),
            "エクスプローラーで交換ファイルを右クリックし、［プロパティ］の「読み取り専用」のチェッ"
            "クを外してから、もう一度実行してください。");
}

}  // namespace
}  // namespace diadim
