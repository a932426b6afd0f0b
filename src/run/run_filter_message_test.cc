// The failures of whole runs as the user reads them, in English and in
// Japanese, exactly: every failure site gives its message the arguments it
// names, and the texts read as a whole.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "base/failure.h"
#include "example_run.h"
#include "platform/code_page.h"
#include "platform/current_directory.h"
#include "run/run_filter.h"

namespace diadim {
namespace {

// A run in memory on a drawing and a fit table (none: the file is missing)
// named drawing.txt and fits.txt in the folder "d"; gives the failure.
std::optional<Failure> failureOf(const std::string& arguments, const std::string& drawing,
                                 const std::optional<std::string>& fits = testing::kH7FitTable) {
  // The folder need not exist: the reader below answers from the strings passed in, so these tests
  // touch no disk and need no cleaning up.
  const SystemPath folder{encodeArgument(U"d")};
  // The lambdas capture by reference, which is sound because environment is used only inside this
  // call, while folder, drawing and fits are alive.
  const RunEnvironment environment{
      [&] { return folder; },
      [&](const SystemPath& path, std::size_t, FileRole role) -> std::string {
        // The reader gets a path joined from folder and file name. Comparing just the end of it
        // keeps the test independent of the platform's separator.
        const Text shown = shownPath(path);
        // The length is tested first: for a path shorter than 11 characters the subtraction would
        // wrap around and substr would throw std::out_of_range. The role is tested too, so a
        // drawing requested as a fit table is not served.
        if (role == FileRole::exchangeFile && shown.size() >= 11 &&
            shown.substr(shown.size() - 11) == U"drawing.txt") {
          return drawing;
        }
        // fits is tested before it is dereferenced. An empty string would still be a table that
        // exists, with no rows; only nullopt stands for a missing file and goes on to the failure
        // below.
        if (role == FileRole::fitTable && fits && shown.size() >= 8 &&
            shown.substr(shown.size() - 8) == U"fits.txt") {
          return *fits;
        }
        // Reports an unknown file with the reason for a missing one. fail has to throw, since the
        // lambda has no text to return after it.
        fail(FailureKind::fileCannotBeOpened, MessageId::fileCannotBeRead,
             {nested("file", fileNamed(path, role)),
              nested("reason", {MessageId::reasonNoSuchFile})});
      }};
  try {
    // Only the failure matters here, so the answer is dropped, and a run that succeeds ends in
    // nullopt.
    computeAnswer(encodeArgument(decodeCodePage(arguments)), environment);
  } catch (const Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

// Builds the 18 tokens, 0 to 17, with three of them open: token5 is token 5, decimals is token 10
// and fitClass is token 14. A blank inside an argument would cut it in two and move the tokens
// after it.
std::string command(const std::string& fitClass = "h7", const std::string& token5 = "0",
                    const std::string& decimals = "0") {
  return "drawing.txt 2 2 0 0 " + token5 + " 0 1 3 15 " + decimals + " N 0 0 " + fitClass +
         " fits.txt 1 D";
}

// Changes the first place where the text occurs. The text must be in the example drawing:
// otherwise find gives npos and replace throws std::out_of_range, so a changed example shows up at
// once. To remove a record, its "\r\n" must be part of the text, or an empty line stays behind and
// the later records keep their numbers.
std::string withRecord(const std::string& from, const std::string& to) {
  std::string drawing = testing::kExampleDrawing;
  drawing.replace(drawing.find(from), from.size(), to);
  return drawing;
}

// Each message is compared as a whole line, so a wrong record number, token name or quoted value
// shows up.
TEST(RunMessages, TheFailuresOfARunInBothLanguages) {
  const struct {
    const char* name;
    std::optional<Failure> failure;
    const char* english;
    const char* japanese;
  } cases[] = {
      {"17 tokens",
       failureOf("drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 h7 fits.txt 1", testing::kExampleDrawing),
       "diadim: subscript out of range: the command line has 17 of the 18 tokens; token 17 "
       "(label mark) is missing",
       "diadim: 範囲外の参照 (subscript out of range): コマンドラインのトークンは 18 "
       "個必要ですが、17 個しかありません。トークン 17（直径記号）がありません"},
      {"a token that is no number", failureOf(command("h7", "five"), testing::kExampleDrawing),
       "diadim: type mismatch: token 5 (unused number) \"five\" is not a number",
       "diadim: 型の不一致 (type mismatch): トークン "
       "5（未使用の数値）「five」は数値ではありません"},
      {"a line end in a token", failureOf(command("h7", "1\n2"), testing::kExampleDrawing),
       "diadim: type mismatch: token 5 (unused number) \"1\\n2\" is not a number",
       "diadim: 型の不一致 (type mismatch): トークン "
       "5（未使用の数値）「1\\n2」は数値ではありません"},
      {"negative decimals", failureOf(command("z", "0", "-1"), testing::kExampleDrawing),
       "diadim: invalid argument: a number cannot be rounded to -1 decimals",
       "diadim: 無効な引数 (invalid argument): 数値を小数点以下 -1 桁に丸めることはできません"},
      {"a circle without its radius",
       failureOf(command("z"), withRecord("ci 100 50 12.5", "ci 100 50")),
       "diadim: subscript out of range: exchange record 7 \"ci 100 50\" lacks the circle's radius",
       "diadim: 範囲外の参照 (subscript out of range): 交換ファイルの 7 行目のレコード「ci 100 "
       "50」に円の半径がありません"},
      {"a circle whose centre is no number",
       failureOf(command("z"), withRecord("ci 100 50 12.5", "ci 100  50 12.5")),
       "diadim: type mismatch: the y of the circle's centre in exchange record 7 \"ci 100  50 "
       "12.5\" \"\" is not a number",
       "diadim: 型の不一致 (type mismatch): 交換ファイルの 7 行目のレコード「ci 100  50 "
       "12.5」の円の中心の y 座標「」は数値ではありません"},
      {"a text metric of a text type that is no number",
       failureOf("drawing.txt 2 x 0 0 0 0 1 3 15 0 N 0 0 z fits.txt 1 D", testing::kExampleDrawing),
       "diadim: type mismatch: token 2 (label text type), needed by exchange record 1 \"hcw 2.5 "
       "3.5 5\", \"x\" is not a number",
       "diadim: 型の不一致 (type mismatch): 交換ファイルの 1 行目のレコード「hcw 2.5 3.5 "
       "5」が使うトークン 2（寸法文字の文字種）「x」は数値ではありません"},
      {"a layer group that is no number", failureOf(command("z"), withRecord("lg1", "lg1\r\nlgX")),
       "diadim: type mismatch: the layer group of exchange record 5 \"lgX\" \"X\" is not a number",
       "diadim: 型の不一致 (type mismatch): 交換ファイルの 5 "
       "行目のレコード「lgX」のレイヤグループ「X」は数値ではありません"},
      {"a point without its blanks",
       failureOf(command("z"), withRecord("hp2  115 70", "hp2 115 70")),
       "diadim: subscript out of range: exchange record 9 \"hp2 115 70\" has no point: its key "
       "must be followed by 2 blanks",
       "diadim: 範囲外の参照 (subscript out of range): 交換ファイルの 9 行目のレコード「hp2 115 "
       "70」に点の座標がありません。キーの後に空白が 2 個必要です"},
      {"a point without its y", failureOf(command("z"), withRecord("hp2  115 70", "hp2  115")),
       "diadim: subscript out of range: the hp2 point \"115\" lacks its y",
       "diadim: 範囲外の参照 (subscript out of range): 点 hp2「115」に y 座標がありません"},
      {"no hp4", failureOf(command("z"), withRecord("hp4   130 70\r\n", "")),
       "diadim: subscript out of range: the exchange file has no hp4 record",
       "diadim: 範囲外の参照 (subscript out of range): 交換ファイルに hp4 のレコードがありません"},
      {"hp2 at the centre", failureOf(command("z"), withRecord("hp2  115 70", "hp2  100 50")),
       "diadim: division by zero: the leader has no direction: hp2 lies exactly at the centre of "
       "the circle",
       "diadim: ゼロ除算 (division by zero): 引出線の向きが決まりません。hp2 "
       "が円の中心と同じ位置にあります"},
      {"beyond the class's sizes, at its guard row",
       failureOf(command(), testing::kExampleDrawing, "code\r\nh7/20/0/-0.021\r\nh7/30\r\n"),
       "diadim: subscript out of range: the fit table \"fits.txt\" gives class \"h7\" up to "
       "diameter 20 mm, not at diameter 25 mm",
       "diadim: 範囲外の参照 (subscript out of range): "
       "はめあい表「fits.txt」の公差クラス「h7」は直径 "
       "20 mm までで、直径 25 mm には対応していません"},
      {"a class the table lacks", failureOf(command("H10"), testing::kExampleDrawing),
       "diadim: subscript out of range: the fit table \"fits.txt\" has no row of class \"H10\" "
       "(diameter 25 mm)",
       "diadim: 範囲外の参照 (subscript out of range): "
       "はめあい表「fits.txt」に公差クラス「H10」の行がありません（直径 25 mm）"},
      {"deviations out of order",
       failureOf(command("-0.1/+0.05"), testing::kExampleDrawing, std::nullopt),
       "diadim: invalid argument: token 14 (tolerance): the upper deviation \"-0.1\" is not "
       "greater than the lower one \"+0.05\"",
       "diadim: 無効な引数 (invalid argument): トークン "
       "14（公差）の上の許容差「-0.1」が下の許容差「+0.05」より大きくありません"},
      {"a symmetric tolerance of 0",
       failureOf(command("\x81\x7D"
                         "0"),
                 testing::kExampleDrawing, std::nullopt),
       "diadim: invalid argument: token 14 (tolerance) \"\u00B10\" is no tolerance: \u00B10 gives "
       "no deviation",
       "diadim: 無効な引数 (invalid argument): トークン "
       "14（公差）「\u00B10」は寸法許容差になりません。\u00B10 では許容差がありません"},
      {"a part that is no number",
       failureOf(command("0.1/-abc"), testing::kExampleDrawing, std::nullopt),
       "diadim: invalid argument: token 14 (tolerance) \"0.1/-abc\" begins a part with a sign or "
       "a point, as deviations do, but \"-abc\" is no number of the form +0.1, -0.05 or .5",
       "diadim: 無効な引数 (invalid argument): トークン "
       "14（公差）「0.1/"
       "-abc」は許容差のように符号または小数点で始まる部分がありますが、「-abc」は "
       "+0.1、-0.05、.5 のような半角の数値ではありません"},
      {"a size bound of a million digits",
       failureOf(command(), testing::kExampleDrawing,
                 "code\r\nh7/" + std::string(1000000, '9') + "/0/-1\r\n"),
       "diadim: overflow: the size bound of fit table line 2 "
       "\"h7/9999999999999999999999999999999999999…\" (1000008 characters) "
       "\"9999999999999999999999999999999999999999…\" (1000000 characters) is beyond the range of "
       "a number",
       "diadim: オーバーフロー (overflow): はめあい表の 2 "
       "行目「h7/9999999999999999999999999999999999999…」（1000008 "
       "文字）の寸法の区分の上限「9999999999999999999999999999999999999999…」（1000000 "
       "文字）は扱える数値の範囲を超えています"},
  };
  for (const auto& c : cases) {
    // Stops the test before an empty optional is dereferenced below, and names the case that ran
    // through without failing.
    ASSERT_TRUE(c.failure.has_value()) << c.name;
    // failureLine gives one line of text. That is why the line end inside token 5 is expected as a
    // backslash and an n, not as a real break.
    EXPECT_EQ(failureLine(*c.failure, Language::english), c.english) << c.name;
    EXPECT_EQ(failureLine(*c.failure, Language::japanese), c.japanese) << c.name;
  }
}

// A drawing without a circle or a scale, or with hp4 straight above hp2, has
// nothing to dimension or no side for the texts; what is wrong with a record
// or a point is still said first.
TEST(RunMessages, TheDrawingNeedsACircleAScaleAndASideForTheTexts) {
  // The line end goes with the record, so the drawing lacks the whole line and is not left with an
  // empty one.
  const std::string noCircle = withRecord("ci 100 50 12.5\r\n", "");
  const std::string noScale = withRecord("hs 1 1 5\r\n", "");
  // Cases with two faults fix the order of the checks: without circle and scale the circle is
  // reported; a malformed hp2 comes before the missing circle; hp2 at the centre comes before hp4
  // standing above it. For the scale, lg1 selects the second number of the hs record, counted from
  // 0, so "hs 1 0 5" gives layer group 1 a scale of 0 while its neighbours stay valid. For the
  // side of the texts, hp2 and hp4 share x = 115, which makes neither left nor right. The cases
  // with "z" show that a check does not depend on a fit.
  const struct {
    const char* what;
    std::string drawing;
    std::string fitClass;
    FailureKind kind;
    const char* japanese;
  } cases[] = {
      {"no circle", noCircle, "h7", FailureKind::subscriptOutOfRange,
       "交換ファイルに円（ci レコード）がありません"},
      {"radius 0", withRecord("ci 100 50 12.5", "ci 100 50 0"), "h7", FailureKind::invalidArgument,
       "円の半径が 0 以下です（交換ファイルの 7 行目のレコード「ci 100 50 0」）"},
      {"negative radius", withRecord("ci 100 50 12.5", "ci 100 50 -12.5"), "z",
       FailureKind::invalidArgument,
       "円の半径が 0 以下です（交換ファイルの 7 行目のレコード「ci 100 50 -12.5」）"},
      {"no scale", noScale, "h7", FailureKind::subscriptOutOfRange,
       "交換ファイルに縮尺（hs レコード）がありません"},
      {"scale 0", withRecord("hs 1 1 5", "hs 1 0 5"), "h7", FailureKind::invalidArgument,
       "レイヤグループ 1 の縮尺が 0 以下です（交換ファイルの 6 行目のレコード「hs 1 0 5」）"},
      {"negative scale", withRecord("hs 1 1 5", "hs 1 -2 5"), "z", FailureKind::invalidArgument,
       "レイヤグループ 1 の縮尺が 0 以下です（交換ファイルの 6 行目のレコード「hs 1 -2 5」）"},
      {"neither", withRecord("hs 1 1 5\r\nci 100 50 12.5\r\n", ""), "h7",
       FailureKind::subscriptOutOfRange, "交換ファイルに円（ci レコード）がありません"},
      {"a bad point and no circle",
       withRecord("ci 100 50 12.5\r\nhp1  0 0\r\nhp2  115 70", "hp2 115 70"), "h7",
       FailureKind::subscriptOutOfRange, "点の座標がありません"},
      {"hp4 above hp2", withRecord("hp4   130 70", "hp4   115 90"), "h7",
       FailureKind::invalidArgument,
       "文字を置く側が決まりません。hp4 が引出線の終点 hp2 の真上または真下にあります"},
      {"hp4 below hp2, no fit", withRecord("hp4   130 70", "hp4   115 10"), "z",
       FailureKind::invalidArgument, "hp4 が引出線の終点 hp2 の真上または真下にあります"},
      {"hp4 above hp2 at the centre",
       withRecord("hp2  115 70\r\nhp3   130 70\r\nhp4   130 70",
                  "hp2  100 50\r\nhp3   130 70\r\nhp4   100 90"),
       "h7", FailureKind::divisionByZero, "hp2 が円の中心と同じ位置にあります"},
  };
  for (const auto& c : cases) {
    // The usual fit table is passed by default, so what goes wrong comes from the drawing.
    const std::optional<Failure> failure = failureOf(command(c.fitClass), c.drawing);
    ASSERT_TRUE(failure) << c.what;
    // detailText leaves out the kind, so it is compared on its own.
    EXPECT_EQ(failure->kind, c.kind) << c.what;
    // Looks for the expected words anywhere in the detail, since some cases give just the part
    // that tells one fault from another. The full text is printed when they are not found.
    EXPECT_NE(detailText(*failure, Language::japanese).find(c.japanese), std::string::npos)
        << c.what << ": " << detailText(*failure, Language::japanese);
  }
}

TEST(RunMessages, AMissingFitTableIsNamedAsTheFitTable) {
  // nullopt makes the reader refuse fits.txt while it still delivers the drawing, so the run gets
  // as far as the table.
  const std::optional<Failure> failure =
      failureOf(command(), testing::kExampleDrawing, std::nullopt);
  ASSERT_TRUE(failure.has_value());
  // The path is joined and shown with the program's own functions, so the expected text has the
  // platform's separator.
  const std::string path =
      toUtf8(shownPath(joinPath({encodeArgument(U"d")}, {encodeArgument(U"fits.txt")})));
  // The English line says "the file" and leaves it to the path to tell which one.
  EXPECT_EQ(failureLine(*failure, Language::english),
            "diadim: file cannot be opened: the file \"" + path +
                "\" cannot be read: No such file or directory");
  // The Japanese line names the fit table by its role, which reaches the message through fileNamed
  // in the reader above.
  EXPECT_EQ(failureLine(*failure, Language::japanese),
            "diadim: ファイルを開けません (file cannot be opened): はめあい表「" + path +
                "」を読み込めません: ファイルまたはフォルダーが見つかりません");
}

}  // namespace
}  // namespace diadim
