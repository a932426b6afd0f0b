/*
 * Runs messageBoxText on failures built by hand, with nothing thrown, and looks at the result in
 * English and in Japanese. missingToken and unreadable build the details that several cases need;
 * the other failures are written out in place. The failures give a kind and a detail and leave
 * hint and form at their defaults. Two tests compare whole texts, and the last one walks through
 * the kinds by number and checks the shape of the text.
 */
#include "base/failure_text.h"

#include <gtest/gtest.h>

#include <string>

namespace diadim {
namespace {

// Tokens are numbered from 0, so the count of tokens present is also the number of the first one
// missing. That is why count goes in twice: with 17, tokens 0 to 16 are there and token 17 is the
// missing one.
Failure missingToken(int count) {
  // The role knows two cases: 0 gives the exchange file name, and any other count the label mark,
  // which belongs to token 17. A test with another count needs its own role here, or the message
  // would pair that number with the label mark. The details nest two deep: missingToken holds the
  // token message, and that holds the role.
  return {FailureKind::subscriptOutOfRange,
          {MessageId::missingToken,
           {integer("count", count),
            nested("token", {MessageId::token,
                             {integer("number", count),
                              nested("role", {count == 0 ? MessageId::roleExchangeFileName
                                                         : MessageId::roleLabelMark})}})}}};
}

// The message passed as file receives the path under the name "path", so its catalogue text needs
// a {path} mark for the path to show. The reason receives no arguments, so a reason with a mark of
// its own would show that mark unfilled.
Failure unreadable(MessageId file, MessageId reason) {
  // The path has 16 characters, well under the 40 at which quotedPath starts to cut, so it is
  // shown whole. Its backslashes are doubled in the literal alone: the text holds single ones, and
  // escaping leaves them as they are, since they are not control characters.
  return {FailureKind::fileCannotBeOpened,
          {MessageId::fileCannotBeRead,
           {nested("file", {file, {quotedPath("path", U"C:\\work\\fits.txt")}}),
            nested("reason", {reason})}}};
}

TEST(MessageBox, TheLineAndOneLineOfWhatToDoNext) {
  const struct {
    // Goes into the output of a failed check to tell which row it was; it takes no part in the
    // comparison.
    const char* name;
    // Held by value with its whole tree of nested messages. The argument names inside are views,
    // which stay valid because they point at string literals.
    Failure failure;
    const char* english;
    const char* japanese;
  } cases[] = {
      {"the fit table missing", unreadable(MessageId::theFitTable, MessageId::reasonNoSuchFile),
       "diadim: file cannot be opened: the file \"C:\\work\\fits.txt\" cannot be read: No such "
       "file or directory\n\nCopy data\\fits.txt into the exchange file's folder, or name another "
       "fit table as token 15.",
       "diadim: ファイルを開けません (file cannot be opened): "
       "はめあい表「C:\\work\\fits.txt」を読み込めません: "
       "ファイルまたはフォルダーが見つかりません\n\ndata\\fits.txt "
       "を交換ファイルと同じフォルダーにコピーするか、"
       "トークン 15 で別のはめあい表を指定してください。"},
      {"the fit table unreadable",
       unreadable(MessageId::theFitTable, MessageId::reasonPermissionDenied),
       "diadim: file cannot be opened: the file \"C:\\work\\fits.txt\" cannot be read: Permission "
       "denied\n\nCheck that the file is in the exchange file's folder and that you may read it.",
       "diadim: ファイルを開けません (file cannot be opened): "
       "はめあい表「C:\\work\\fits.txt」を読み込めません: "
       "アクセスが拒否されました\n\nファイルが交換ファイルと同じフォルダーにあり、読み取れる状態か"
       "確認してください。"},
      {"the exchange file missing",
       unreadable(MessageId::theExchangeFile, MessageId::reasonNoSuchFile),
       "diadim: file cannot be opened: the file \"C:\\work\\fits.txt\" cannot be read: No such "
       "file or directory\n\nCheck that the file is in the exchange file's folder and that you "
       "may read it.",
       "diadim: ファイルを開けません (file cannot be opened): "
       "交換ファイル「C:\\work\\fits.txt」を読み込めません: "
       "ファイルまたはフォルダーが見つかりません\n\nファイルが交換ファイルと同じフォルダーにあり、"
       "読み取れる状態か確認してください。"},
      {"fewer than 18 tokens", missingToken(17),
       "diadim: subscript out of range: the command line has 17 of the 18 tokens; token 17 (label "
       "mark) is missing\n\nCheck the command line set up in the host: 18 tokens, each separated "
       "by one blank.",
       "diadim: 範囲外の参照 (subscript out of range): コマンドラインのトークンは 18 "
       "個必要ですが、17 個しかありません。トークン "
       "17（直径記号）がありません\n\nホストに設定したコマンドラインを確認してください。"
       "トークンは 18 個必要で、それぞれ半角空白 1 個で区切ります。"},
      {"no deviations",
       {FailureKind::subscriptOutOfRange,
        {MessageId::noDeviations,
         {plain("class", U"h7"), plain("diameter", U"600"),
          nested("row",
                 {MessageId::fitTableRow, {integer("number", 9), quoted("text", U"h7/500")}})}}},
       "diadim: subscript out of range: the fit table has no deviations for class h7 at diameter "
       "600 (fit table row 9 \"h7/500\" has no upper and lower deviation)\n\nThe fit table does "
       "not "
       "cover this class at this diameter: choose another class or table.",
       "diadim: 範囲外の参照 (subscript out of range): はめあい表に公差クラス h7、直径 600 "
       "の寸法許容差がありません（はめあい表の 9 "
       "行目「h7/500」に上の許容差と下の許容差がありません）\n\n"
       "このはめあい表は、この直径のこの公差クラスに対応していません。"
       "別の公差クラスか、別のはめあい表を指定してください。"},
      {"hp2 at the centre",
       {FailureKind::divisionByZero, {MessageId::hp2AtCentre}},
       "diadim: division by zero: the leader has no direction: hp2 lies exactly at the centre of "
       "the circle\n\nPick the leader's end (hp2) elsewhere, away from the circle's centre.",
       "diadim: ゼロ除算 (division by zero): 引出線の向きが決まりません。hp2 "
       "が円の中心と同じ位置にあります\n\n引出線の端（hp2）を、円の中心から離れた位置で指示し直して"
       "ください。"},
      {"a deviation of the fit class token",
       {FailureKind::overflow,
        {MessageId::numberBeyondRange,
         {nested("what", {MessageId::upperDeviationOf,
                          {nested("token", {MessageId::token,
                                            {integer("number", 14),
                                             nested("role", {MessageId::roleFitClass})}})}}),
          quoted("text", U"1e999")}}},
       "diadim: overflow: the upper deviation of token 14 (fit class) \"1e999\" is beyond the "
       "range of a number\n\nGive token 14 a class (h7, H7, js6), a fit of two classes (H7/g6), "
       "the upper and lower deviation (+0.1/-0.05, +0.021/0, -0.02/-0.05), a symmetric one "
       "(\u00B10.05), or z for none.",
       "diadim: オーバーフロー (overflow): トークン 14（公差クラス）の上の許容差「1e999」は扱える"
       "数値の範囲を超えています\n\nトークン 14 "
       "には、公差クラス（h7、H7、js6）、はめあいの組み合わせ"
       "（H7/g6）、上の許容差と下の許容差（+0.1/-0.05、+0.021/0、-0.02/-0.05）、対称の許容差"
       "（\u00B10.05）のいずれか、許容差を付けないときは z を指定してください。"},
      {"a kind's own hint",
       {FailureKind::outOfMemory, {MessageId::noMoreMemory}},
       "diadim: out of memory: the system has no more memory for the run; the file is left as it "
       "was\n\nClose other programs and run diadim again.",
       "diadim: メモリ不足 (out of memory): "
       "実行に必要なメモリが足りません。ファイルは元のままです\n\n"
       "ほかのプログラムを終了してから、もう一度実行してください。"},
  };
  // EXPECT_EQ does not end the test at a mismatch, so one run reports each row and language that
  // differs. A std::string is compared with a const char* by content here, not by address.
  for (const auto& c : cases) {
    EXPECT_EQ(messageBoxText(c.failure, Language::english), c.english) << c.name;
    EXPECT_EQ(messageBoxText(c.failure, Language::japanese), c.japanese) << c.name;
  }
}

TEST(MessageBox, StartedWithoutTokensSaysWhatDiadimIs) {
  // Count 0 takes the other branch of the role in missingToken, the exchange file name, which the
  // table's case with 17 tokens does not reach.
  EXPECT_EQ(messageBoxText(missingToken(0), Language::english),
            "diadim is started by your drawing program (the host) with 18 tokens and has no "
            "window of its own. README.md tells how to set up the host.\n\ndiadim: subscript out "
            "of range: the command line has 0 of the 18 tokens; token 0 (exchange file name) is "
            "missing");
  EXPECT_EQ(
      messageBoxText(missingToken(0), Language::japanese),
      "diadim は、作図ソフト（ホスト）が 18 個のトークンを付けて起動するプログラムです。"
      "diadim 自体にはウィンドウがありません。"
      "ホストの設定方法は README.md をご覧ください。\n\ndiadim: 範囲外の参照 (subscript out of "
      "range): コマンドラインのトークンは 18 個必要ですが、0 個しかありません。トークン "
      "0（交換ファイル名）がありません");
}

TEST(MessageBox, EveryKindHasAHint) {
  // The enumerators have no explicit values, so they run from 0 without gaps and can be counted
  // through. The loop ends with setUpFault: a kind placed after it in the catalogue would not be
  // visited.
  for (int k = 0; k <= static_cast<int>(FailureKind::setUpFault); ++k) {
    // The same detail serves each kind, so from one pass to the next only the kind changes the
    // text.
    const Failure failure{static_cast<FailureKind>(k), {MessageId::readPastEnd}};
    const std::string english = messageBoxText(failure, Language::english);
    const std::string japanese = messageBoxText(failure, Language::japanese);
    EXPECT_NE(english.find("\n\n"), std::string::npos) << k;
    // Compares what follows the detail, since the details differ by language anyway. Without a
    // blank line find returns npos and substr throws std::out_of_range, which GoogleTest reports
    // as a failure as well.
    EXPECT_NE(english.substr(english.find("\n\n")), japanese.substr(japanese.find("\n\n"))) << k;
  }
}

}  // namespace
}  // namespace diadim
