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
  testing::RecordingAsker cancelling{std::nullopt};
  try {
    computeAnswer(testing::commandWith("N 0 0 ?"), files.environment(), cancelling.asker());
  } catch (const Failure&) {
  }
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
    const ChoiceGround ground = groundOf({testing::drawingWithCircle(c.circle)});
    const ChoiceModel model = choiceModelOf(ground, Language::english);
    EXPECT_EQ(viewOf(model, fieldsOf("", 0, "0", c.typed)).classes, texts(c.classes))
        << c.circle << " " << c.typed;
    EXPECT_EQ(model.tableNote.empty(), !model.classes.empty()) << c.circle;
  }
  // Why the list is empty.
  const ChoiceGround beyond = groundOf({testing::drawingWithCircle("ci 100 50 40")});
  EXPECT_EQ(toUtf8(choiceModelOf(beyond, Language::english).tableNote),
            "the fit table \"fits.txt\" has no class with a row for this circle's diameter");
}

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
    }
  }
  // The tip is the command line's words for that form.
  EXPECT_EQ(toUtf8(viewOf(model, fieldsOf("", 3, "0", "+0.1/-0.05")).formTips[3]),
            "token 12 (tolerance style) 3 (the limit sizes in parentheses) needs a fit class as "
            "token 14 (tolerance), and \"+0.1/-0.05\" is deviations written as numbers");
}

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
      ASSERT_TRUE(expected) << c.tokens11To14;
      const ChoiceView view = viewOf(model, c.fields);
      EXPECT_FALSE(view.canConfirm) << c.tokens11To14;
      EXPECT_EQ(view.drawn, U"") << c.tokens11To14;
      EXPECT_EQ(toUtf8(view.detail), detailText(*expected, language)) << c.tokens11To14;
      EXPECT_EQ(toUtf8(view.hint), messageText(hintOf(*expected), language)) << c.tokens11To14;
      if (language == Language::japanese) {
        EXPECT_NE(toUtf8(view.detail + view.hint).find(c.saysInJapanese), std::string::npos)
            << c.tokens11To14 << ": " << toUtf8(view.detail + view.hint);
      }
    }
  }
}

TEST(ChoiceView, AMissingTableIsNotedAndLeavesTheDeviations) {
  const ChoiceGround ground = groundOf({testing::kExampleDrawing, std::nullopt});
  const ChoiceModel model = choiceModelOf(ground, Language::japanese);
  // The words of the command line with a class.
  MemoryFiles noTable{testing::kExampleDrawing, std::nullopt};
  try {
    computeAnswer(testing::commandWith("N 0 0 h7"), noTable.environment());
    ADD_FAILURE() << "the command line found a table";
  } catch (const Failure& failure) {
    EXPECT_EQ(toUtf8(model.tableNote), detailText(failure, Language::japanese));
  }
  EXPECT_NE(toUtf8(model.tableNote).find("見つかりません"), std::string::npos);
  const ChoiceView typed = viewOf(model, fieldsOf("", 0, "0", "+0.021/0"));
  EXPECT_TRUE(typed.classes.empty());
  EXPECT_EQ(typed.tableNote, model.tableNote);
  EXPECT_TRUE(typed.canConfirm);
  EXPECT_EQ(toUtf8(typed.drawn), "φ25 +0.021/0");
  EXPECT_FALSE(viewOf(model, fieldsOf("", 0, "0", "h7")).canConfirm);
}

TEST(ChoiceView, ATableTheLookupCannotReadIsNoted) {
  std::string tooLong = testing::kFitTableHeading;
  for (int row = 0; row < 1001; ++row) {
    tooLong += "h7/30/0/-0.021\r\n";
  }
  const ChoiceGround ground = groundOf({testing::kExampleDrawing, tooLong});
  const ChoiceModel model = choiceModelOf(ground, Language::english);
  EXPECT_TRUE(model.classes.empty());
  EXPECT_NE(toUtf8(model.tableNote).find("1001"), std::string::npos) << toUtf8(model.tableNote);
}

}  // namespace
}  // namespace diadim
