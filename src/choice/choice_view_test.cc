// What the choice window shows for the fields as they stand, made from the
// run in memory: the classes, the forms, the live line and the mistakes.

#include "choice/choice_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "choice_run.h"

namespace diadim {
namespace {

using testing::fieldsOf;
using testing::MemoryFiles;

// What the run gives the window for the example command line with "?".
ChoiceGround groundOf(MemoryFiles files) {
  // The asker gives back no fields, like a window that was cancelled, and keeps the ground it was
  // handed. How the run ends after that does not matter here, so its Failure is dropped.
  testing::RecordingAsker cancelling{std::nullopt};
  try {
    computeAnswer(testing::commandWith("N 0 0 ?"), files.environment(), cancelling.asker());
  } catch (const Failure&) {
  }
  // If the run failed before it came to ask, there is no ground, and value() throws instead of
  // letting the test go on with an empty one.
  return cancelling.asked.value();
}

std::vector<Text> texts(const std::vector<std::string>& utf8) {
  std::vector<Text> result;
  result.reserve(utf8.size());
  for (const std::string& text : utf8) {
    result.push_back(fromUtf8(text));
  }
  return result;
}

// The circle's last number is its radius: 12.5 gives diameter 25, 4 gives 8, which f7 still
// covers, and 40 gives 80, beyond the table. The expected order is the table's, not the
// alphabet's.
TEST(ChoiceView, ListsTheClassesOfTheDiameterBeginningAsTyped) {
  const struct {
    const char* circle;
    const char* typed;
    std::vector<std::string> classes;
  } cases[] = {
      {"ci 100 50 12.5", "", {"H7", "h7", "h6", "g6", "js6"}},
      // f7 goes up to 10 only; H8's guard row draws nothing.
      {"ci 100 50 4", "", {"H7", "h7", "h6", "g6", "f7", "js6"}},
      {"ci 100 50 12.5", "h", {"h7", "h6"}},
      {"ci 100 50 12.5", "H", {"H7"}},
      {"ci 100 50 12.5", "js", {"js6"}},
      {"ci 100 50 12.5", "h7", {"h7"}},
      // After a hole and "/", the shafts; after a shaft, the holes.
      {"ci 100 50 12.5", "H7/", {"H7/h7", "H7/h6", "H7/g6", "H7/js6"}},
      {"ci 100 50 12.5", "H7/g", {"H7/g6"}},
      {"ci 100 50 12.5", "h7/", {"h7/H7"}},
      {"ci 100 50 12.5", "+0.1/", {}},
      {"ci 100 50 12.5", "x", {}},
      // Beyond every size of the table.
      {"ci 100 50 40", "", {}},
  };
  for (const auto& c : cases) {
    // The model only points to its ground, so the ground needs a name that lives as long as the
    // model is used.
    const ChoiceGround ground = groundOf({testing::drawingWithCircle(c.circle)});
    const ChoiceModel model = choiceModelOf(ground, Language::english);
    EXPECT_EQ(viewOf(model, fieldsOf("", 0, "0", c.typed)).classes, texts(c.classes))
        << c.circle << " " << c.typed;
    // The note depends on the diameter and not on what is typed: "x" finds no class at diameter
    // 25, yet the note stays empty because the model itself has classes.
    EXPECT_EQ(model.tableNote.empty(), !model.classes.empty()) << c.circle;
  }
  // Why the list is empty.
  const ChoiceGround beyond = groundOf({testing::drawingWithCircle("ci 100 50 40")});
  EXPECT_EQ(toUtf8(choiceModelOf(beyond, Language::english).tableNote),
            "the fit table \"fits.txt\" has no class with a row for this circle's diameter");
}

// viewOf tries the tolerance in each of the forms 0 to 3 and greys those that fail. An empty
// tolerance and "z" are not tried at all, so they leave every form open.
TEST(ChoiceView, GreysTheFormsTheToleranceCannotTake) {
  const ChoiceGround ground = groundOf({});
  const ChoiceModel model = choiceModelOf(ground, Language::english);
  const struct {
    const char* tolerance;
    std::array<bool, 4> enabled;
  } cases[] = {
      {"", {true, true, true, true}},
      {"z", {true, true, true, true}},
      {"h7", {true, true, true, true}},
      {"H7/g6", {true, true, false, false}},
      {"+0.1/-0.05", {true, false, false, false}},
      {"\u00B10.05", {true, false, false, false}},
      // A mistake takes every form: the mistake is what it is told.
      {"H7/", {true, true, true, true}},
  };
  for (const auto& c : cases) {
    const ChoiceView view = viewOf(model, fieldsOf("", 0, "0", c.tolerance));
    EXPECT_EQ(view.formEnabled, c.enabled) << c.tolerance;
    for (std::size_t form = 0; form < 4; ++form) {
      EXPECT_EQ(view.formTips[form].empty(), c.enabled[form]) << c.tolerance << " " << form;
      // One reason for all the greyed forms, so that the window shows it once.
      if (!c.enabled[form]) {
        // Form 3 is greyed in every case here that greys any form, so its tip can stand for the
        // shared reason.
        EXPECT_EQ(view.formTips[form], view.formTips[3]) << c.tolerance << " " << form;
      }
    }
  }
  // The tip says why, in words that fit every greyed form.
  const struct {
    const char* tolerance;
    Language language;
    const char* tip;
  } tips[] = {
      {"+0.1/-0.05", Language::english,
       "\"+0.1/-0.05\" is deviations written as numbers: a form with a class needs a fit class "
       "such as h7"},
      {"H7/g6", Language::english,
       "the combined fit \"H7/g6\" shows its two classes only, without deviations or limit sizes"},
      {"H7/g6", Language::japanese,
       "はめあいの組み合わせ「H7/"
       "g6」は穴と軸の公差クラスだけを記入し、寸法許容差や許容限界寸法は付記しません"},
  };
  for (const auto& c : tips) {
    // The temporary model lasts until the end of the full expression, and the ground it points to
    // outlives it. A model is made for each case because the language of the tips is fixed in it.
    EXPECT_EQ(toUtf8(viewOf(choiceModelOf(ground, c.language), fieldsOf("", 0, "0", c.tolerance))
                         .formTips[3]),
              c.tip);
  }
}

// For count 4, form 0 and H7 the line is put together from the label "4×φ25", the class "H7" and
// the pair "+0.021" and "0" joined by a slash. A single deviation such as ±0.0065 has no slash,
// forms 2 and 3 add parentheses, and the counts 0, 1 and empty put no number before the diameter.
TEST(ChoiceView, TheLiveLineIsWhatTheAnswerDraws) {
  const ChoiceGround ground = groundOf({});
  const ChoiceModel model = choiceModelOf(ground, Language::english);
  const struct {
    ChoiceFields fields;
    const char* drawn;
  } cases[] = {
      {fieldsOf("", 0, "4", "H7"), "4×φ25 H7 +0.021/0"},
      {fieldsOf("", 1, "4", "H7"), "4×φ25 H7"},
      {fieldsOf("", 2, "4", "H7"), "4×φ25 H7 (+0.021/0)"},
      {fieldsOf("", 3, "0", "h7"), "φ25 h7 (25.000/24.979)"},
      {fieldsOf("", 3, "1", "h7"), "φ25 h7 (25.000/24.979)"},
      {fieldsOf("", 0, "2", "js6"), "2×φ25 js6 ±0.0065"},
      {fieldsOf("", 0, "", "H7/g6"), "φ25 H7/g6"},
      {fieldsOf("", 1, "9999", "H7/g6"), "9999×φ25 H7/g6"},
      {fieldsOf("", 0, "0", "+0.1/-0.05"), "φ25 +0.1/-0.05"},
      {fieldsOf("", 0, "0", "\u00B10.05"), "φ25 ±0.05"},
      {fieldsOf("\u30AD\u30EA", 0, "4", ""), "4×φキリ25"},
      {fieldsOf("", 0, "0", ""), "φ25"},
  };
  for (const auto& c : cases) {
    const ChoiceView view = viewOf(model, c.fields);
    EXPECT_EQ(toUtf8(view.drawn), c.drawn) << toUtf8(view.detail);
    EXPECT_TRUE(view.canConfirm) << c.drawn;
    EXPECT_EQ(view.detail, U"") << c.drawn;
  }
}

// Each choice is made twice, as fields in the window and as tokens 11 to 14 on a command line
// without "?", and both must report the same. H7/g6 and h7 are listed classes but typed whole, so
// viewOf tells their failure at once and does not take them for a beginning.
TEST(ChoiceView, ATypedMistakeShowsTheCommandLinesDetailAndHint) {
  const ChoiceGround ground = groundOf({});
  const struct {
    ChoiceFields fields;
    const char* tokens11To14;
    const char* saysInJapanese;
  } cases[] = {
      {fieldsOf("", 0, "0", "\uFF28\uFF17"), "N 0 0 \uFF28\uFF17", "全角"},
      {fieldsOf("", 0, "0", "+-0.05"), "N 0 0 +-0.05", "±"},
      {fieldsOf("", 0, "0", "K8"), "N 0 0 K8", "fitgen"},
      {fieldsOf("", 2, "0", "H7/g6"), "N 2 0 H7/g6", "H7/g6"},
      {fieldsOf("", 0, "10000", "h7"), "N 0 10000 h7", "10000"},
      {fieldsOf("", 0, "x", "h7"), "N 0 x h7", "x"},
  };
  for (const Language language : {Language::english, Language::japanese}) {
    const ChoiceModel model = choiceModelOf(ground, language);
    for (const auto& c : cases) {
      MemoryFiles files;
      std::optional<Failure> expected;
      try {
        computeAnswer(testing::commandWith(c.tokens11To14), files.environment());
      } catch (const Failure& failure) {
        expected = failure;
      }
      // Stops the test when the command line accepts the tokens, since the lines below dereference
      // the failure.
      ASSERT_TRUE(expected) << c.tokens11To14;
      const ChoiceView view = viewOf(model, c.fields);
      EXPECT_FALSE(view.canConfirm) << c.tokens11To14;
      EXPECT_EQ(view.drawn, U"") << c.tokens11To14;
      EXPECT_EQ(toUtf8(view.detail), detailText(*expected, language)) << c.tokens11To14;
      EXPECT_EQ(toUtf8(view.hint), messageText(hintOf(*expected), language)) << c.tokens11To14;
      if (language == Language::japanese) {
        // The word may stand in the detail or in the hint, so both are searched together.
        EXPECT_NE(toUtf8(view.detail + view.hint).find(c.saysInJapanese), std::string::npos)
            << c.tokens11To14 << ": " << toUtf8(view.detail + view.hint);
      }
    }
  }
}

TEST(ChoiceView, TheBeginningOfAListedClassIsNoMistakeYet) {
  const ChoiceGround ground = groundOf({});
  const ChoiceModel model = choiceModelOf(ground, Language::english);
  // With h7 typed whole, the bad count is reported directly. This gives the wording that the
  // half-typed "h" further down must match.
  const ChoiceView countMistake = viewOf(model, fieldsOf("", 0, "x", "h7"));
  ASSERT_FALSE(countMistake.detail.empty());
  const struct {
    ChoiceFields fields;
    bool mistake;
  } cases[] = {
      {fieldsOf("", 0, "0", "h"), false},
      {fieldsOf("", 0, "0", "H"), false},
      {fieldsOf("", 0, "0", "j"), false},
      {fieldsOf("", 2, "4", "H7/"), false},
      {fieldsOf("", 0, "0", "H7/g"), false},
      {fieldsOf("", 0, "0", "h7/"), false},
      // Whole, and refused: a class the table lacks, a mate of the wrong kind.
      {fieldsOf("", 0, "0", "h8"), true},
      {fieldsOf("", 0, "0", "H7/G"), true},
      {fieldsOf("", 0, "0", "H7/h7/"), true},
      {fieldsOf("", 0, "0", "+0.1/"), true},
  };
  // What counts is whether some listed class still begins with the text. "H7/g" leads to H7/g6,
  // but "H7/G" looks for a shaft beginning with "G", and "H7/h7/" is split at its first slash, so
  // no shaft begins with "h7/". "+0.1/" has no listed class before the slash.
  for (const auto& c : cases) {
    const ChoiceView view = viewOf(model, c.fields);
    const std::string typed = toUtf8(c.fields.tolerance);
    EXPECT_FALSE(view.canConfirm) << typed;
    EXPECT_EQ(view.detail.empty(), !c.mistake) << typed << ": " << toUtf8(view.detail);
    EXPECT_EQ(view.hint.empty(), !c.mistake) << typed;
    EXPECT_EQ(toUtf8(view.drawn), c.mistake ? "" : "Choose a class from the list") << typed;
  }
  // A mistake in the other fields is told while the class is typed.
  const ChoiceView typing = viewOf(model, fieldsOf("", 0, "x", "h"));
  // viewOf holds back the first failure because "h" begins h7 and h6, then tries again without a
  // tolerance. The count "x" fails that second try too, so its own mistake is shown and not the
  // word to choose a class.
  EXPECT_EQ(typing.detail, countMistake.detail);
  EXPECT_EQ(typing.hint, countMistake.hint);
  EXPECT_EQ(typing.drawn, U"");
  EXPECT_EQ(
      toUtf8(viewOf(choiceModelOf(ground, Language::japanese), fieldsOf("", 0, "0", "h")).drawn),
      "一覧から公差クラスを選んでください");
}

TEST(ChoiceView, AMissingTableIsNotedAndLeavesTheDeviations) {
  // Without a table the ground carries the failure of reading it, which choiceModelOf turns into
  // the note instead of letting it end the window.
  const ChoiceGround ground = groundOf({testing::kExampleDrawing, std::nullopt});
  const ChoiceModel model = choiceModelOf(ground, Language::japanese);
  // The words of the command line with a class.
  MemoryFiles noTable{testing::kExampleDrawing, std::nullopt};
  try {
    computeAnswer(testing::commandWith("N 0 0 h7"), noTable.environment());
    // Reached only if the run did not throw; without this line the comparison in the handler would
    // be skipped unnoticed.
    ADD_FAILURE() << "the command line found a table";
  } catch (const Failure& failure) {
    EXPECT_EQ(toUtf8(model.tableNote), detailText(failure, Language::japanese));
  }
  EXPECT_NE(toUtf8(model.tableNote).find("見つかりません"), std::string::npos);
  // Deviations typed as numbers are drawn without the table, so the choice can be confirmed while
  // the list is empty and the note still stands. A class such as h7 needs the table and is
  // refused.
  const ChoiceView typed = viewOf(model, fieldsOf("", 0, "0", "+0.021/0"));
  EXPECT_TRUE(typed.classes.empty());
  EXPECT_EQ(typed.tableNote, model.tableNote);
  EXPECT_TRUE(typed.canConfirm);
  EXPECT_EQ(toUtf8(typed.drawn), "φ25 +0.021/0");
  EXPECT_FALSE(viewOf(model, fieldsOf("", 0, "0", "h7")).canConfirm);
}

TEST(ChoiceView, ATableTheLookupCannotReadIsNoted) {
  // The rows are all alike and each would be valid alone, so only their number can make the table
  // fail.
  std::string tooLong = testing::kFitTableHeading;
  for (int row = 0; row < 1001; ++row) {
    tooLong += "h7/30/0/-0.021\r\n";
  }
  const ChoiceGround ground = groundOf({testing::kExampleDrawing, tooLong});
  const ChoiceModel model = choiceModelOf(ground, Language::english);
  EXPECT_TRUE(model.classes.empty());
  // The number in the note shows that reading the whole table failed. A failure while trying a
  // single class is swallowed, and would leave only the note that no class fits the diameter.
  EXPECT_NE(toUtf8(model.tableNote).find("1001"), std::string::npos) << toUtf8(model.tableNote);
}

}  // namespace
}  // namespace diadim
