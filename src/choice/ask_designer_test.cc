/*
 * Checks the opening fields and the fixed words without showing a window: token texts go through
 * commandTokens into openingFields, and the words are read straight from choiceWindowTexts.
 */
#include "choice/ask_designer.h"

#include <gtest/gtest.h>

#include <string>

#include "choice_run.h"

namespace diadim {
namespace {

using testing::fieldsOf;

TEST(AskDesigner, OpensWithTheLastChoiceElseTheCommandLinesTokens) {
  const struct {
    const char* tokens11To14;
    ChoiceFields opening;
  } cases[] = {
      {"N 0 0 ?", fieldsOf("", 0, "0", "")},
      {"n 2 4 ?", fieldsOf("", 2, "4", "")},
      {"\u30AD\u30EA 3.7 1 ?", fieldsOf("\u30AD\u30EA", 3, "1", "")},
      // A form the window has not is its first; a count stays as written.
      {"N 4 x ?", fieldsOf("", 0, "x", "")},
      {"N -1 0 ?", fieldsOf("", 0, "0", "")},
      {"N abc 0 ?", fieldsOf("", 0, "0", "")},
  };
  // Fields are compared one by one, so a mismatch names the one that differs. The tolerance stays
  // empty throughout, because the "?" in token 14 is a request to be asked and not a tolerance to
  // show.
  for (const auto& c : cases) {
    const CommandTokens tokens = commandTokens(testing::commandWith(c.tokens11To14));
    const ChoiceFields opening = openingFields(tokens, std::nullopt);
    EXPECT_EQ(opening.extraText, c.opening.extraText) << c.tokens11To14;
    EXPECT_EQ(opening.form, c.opening.form) << c.tokens11To14;
    EXPECT_EQ(opening.count, c.opening.count) << c.tokens11To14;
    EXPECT_EQ(opening.tolerance, U"") << c.tokens11To14;
  }
  // The kept choice differs from the tokens in form (1 against 0) and has a tolerance, so taking
  // either from the command line would fail here.
  const ChoiceFields last = fieldsOf("", 1, "4", "H7/g6");
  const ChoiceFields opening = openingFields(commandTokens(testing::commandWith("N 0 0 ?")), last);
  EXPECT_EQ(opening.tolerance, last.tolerance);
  EXPECT_EQ(opening.form, last.form);
}

TEST(AskDesigner, TheWindowsWordsInJapanese) {
  const ChoiceWindowTexts texts = choiceWindowTexts(Language::japanese);
  EXPECT_EQ(toUtf8(texts.title), "diadim - 公差の選択");
  // Joined into one string, the four labels also fail when two of them change places, as the
  // initializer in choiceWindowTexts is positional.
  EXPECT_EQ(toUtf8(texts.tolerance + texts.form + texts.count + texts.extraText),
            "公差表し方個数追加文字");
  EXPECT_EQ(toUtf8(texts.ok + texts.cancel), "OKキャンセル");
  // In the order of token 12's values.
  EXPECT_EQ(toUtf8(texts.formNames[0] + U"|" + texts.formNames[1] + U"|" + texts.formNames[2] +
                   U"|" + texts.formNames[3]),
            "公差域クラスと寸法許容差|公差域クラスだけ|寸法許容差を括弧で付記|"
            "許容限界寸法を括弧で付記");
  EXPECT_EQ(texts.holeNotes, (std::vector<Text>{U"キリ", U"深さ", U"ザグリ", U"通し"}));
  EXPECT_EQ(toUtf8(choiceWindowTexts(Language::english).formNames[3]),
            "Limit sizes in parentheses");
}

}  // namespace
}  // namespace diadim
