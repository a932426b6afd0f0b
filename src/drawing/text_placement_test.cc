#include "drawing/text_placement.h"

#include <gtest/gtest.h>

#include <optional>

#include "expect_failure.h"

namespace diadim {
namespace {

struct Layout {
  double hp2X = 10;
  double hp4X = 30;
  double scale = 1;
  bool withFit = false;
  bool single = false;
};

// S 1, text lift 1, label height 5, tolerance height 3.5, hp2 y 20, hp3 x 25,
// label width 17; with a fit: class label width 4, block width 12.
TextPlacement place(const Layout& l) {
  DrawingContext c;
  c.hp2.x = l.hp2X;
  c.hp2.y = 20;
  c.hp3.x = 25;
  c.hp4.x = l.hp4X;
  c.drawingScale = l.scale;
  c.labelCharHeight = 5;
  c.toleranceCharHeight = 3.5;
  RunParameters p;
  p.textLift = 1;
  DiameterLabel label{U"\u03C625", 17};
  std::optional<FitSelection> fit;
  FitWidths widths;
  if (l.withFit) {
    fit = l.single ? FitSelection{U"h7", DeviationTexts{U" ", U"\u00B10.0065", true}}
                   : FitSelection{U"h7", DeviationTexts{U"0", U"-0.021"}};
    widths = {4, 12};
  }
  return placeTexts(c, p, label, fit, widths);
}

TEST(TextPlacement, PlacesTheTextsOnTheShelfAwayFromTheLeader) {
  const struct {
    Layout layout;
    const char32_t* shelf;
    const char32_t* label;
    const char32_t* classRecord;
    const char32_t* upper;
    const char32_t* lower;
  } cases[] = {
      // Without a fit only the shelf and the label are made.
      {{10, 30}, U"10 20 47 20", U"ch 30 21 1025 0  \"\u03C625", U"", U"", U""},
      {{50, 40}, U"23 20 50 20", U"ch 22.8 21 1025 0  \"\u03C625", U"", U"", U""},
      {{10, 30, 1, true},
       U"10 20 59 20",
       U"ch 30 21 1025 0  \"\u03C625",
       U"ch 47.2 21 1025 0  \"h7",
       U"ch 51.5 24.7 1030 0  \"0",
       U"ch 51.5 21 1030 0  \"-0.021"},
      {{50, 40, 1, true},
       U"11 20 50 20",
       U"ch 10.8 21 1025 0  \"\u03C625",
       U"ch 28 21 1040 0  \"h7",
       U"ch 32 24.7 1040 0  \"0",
       U"ch 32 21 1040 0  \"-0.021"},
      {{10, 30, 1, true, true},
       U"10 20 59 20",
       U"ch 30 21 1025 0  \"\u03C625",
       U"ch 47.2 21 1025 0  \"h7",
       U"",
       U"ch 51.5 21.75 1030 0  \"\u00B10.0065"},
      {{50, 40, 1, true, true},
       U"11 20 50 20",
       U"ch 10.8 21 1025 0  \"\u03C625",
       U"ch 28 21 1040 0  \"h7",
       U"",
       U"ch 32 21.75 1040 0  \"\u00B10.0065"},
      // Scale 2 doubles the paper distances but not the block width.
      {{10, 30, 2, true},
       U"10 20 76 20",
       U"ch 30 22 1025 0  \"\u03C625",
       U"ch 64.4 22 1025 0  \"h7",
       U"ch 73 29.4 1030 0  \"0",
       U"ch 73 22 1030 0  \"-0.021"},
      // The third number is the point's x plus 1000, whatever its sign.
      {{-990, -1000, 1, true},
       U"-1029 20 -990 20",
       U"ch -1029.2 21 1025 0  \"\u03C625",
       U"ch -1012 21 0 0  \"h7",
       U"ch -1008 24.7 0 0  \"0",
       U"ch -1008 21 0 0  \"-0.021"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.shelf));
    const TextPlacement t = place(c.layout);
    EXPECT_EQ(t.shelfLine, c.shelf);
    EXPECT_EQ(t.labelRecord, c.label);
    EXPECT_EQ(t.classRecord, c.classRecord);
    EXPECT_EQ(t.upperRecord, c.upper);
    EXPECT_EQ(t.lowerRecord, c.lower);
  }
}

TEST(TextPlacement, FailsWhenHp4StandsStraightAboveHp2) {
  for (const bool withFit : {false, true}) {
    EXPECT_TRUE(testing::failsWith(
        [&] {
          place({30, 30, 1, withFit});
        },
        FailureKind::invalidArgument, "hp4 lies straight above or below hp2"));
  }
}

TEST(TextPlacement, ComputesOnlyTheRecordsOfWhatTheFitShows) {
  // A tolerance text height beyond any drawing: only the deviation texts are
  // placed by it.
  DrawingContext c;
  c.hp2 = {10, 20};
  c.hp4.x = 30;
  c.drawingScale = 5;
  c.toleranceCharHeight = 1e308;
  RunParameters p;
  p.textLift = 2;
  const DiameterLabel label{U"\u03C625", 17};
  const TextPlacement none = placeTexts(c, p, label, std::nullopt, {});
  EXPECT_EQ(none.shelfLine, U"10 20 115 20");
  EXPECT_EQ(none.classRecord + none.upperRecord + none.lowerRecord, U"");
  const TextPlacement classOnly =
      placeTexts(c, p, label, FitSelection{U"H7/g6", std::nullopt}, {4, 12});
  EXPECT_EQ(classOnly.classRecord, U"ch 116 30 1000 0  \"H7/g6");
  EXPECT_EQ(classOnly.upperRecord + classOnly.lowerRecord, U"");
  EXPECT_TRUE(testing::failsWith(
      [&] {
        placeTexts(c, p, label, FitSelection{std::nullopt, DeviationTexts{U"+0.1", U"-0.1"}},
                   {0, 3});
      },
      FailureKind::overflow));
}

TEST(MeasureFit, ReckonsTheWidthsFromTheLabelAndTheDeviations) {
  DrawingContext c;
  c.labelCharWidth = 3.5;
  c.labelCharGap = 0.5;
  c.toleranceCharWidth = 2.5;
  c.toleranceCharGap = 0.5;
  c.drawingScale = 1;
  const struct {
    const char32_t* fitClass;
    FitSelection fit;
    double scale;
    double classLabelWidth;
    double blockWidth;
  } cases[] = {
      {U"h7", {U"h7", DeviationTexts{U"+0.021", U"0"}}, 1, 4, 1.25 * 2 + 1.25 * 6 + 4},
      {U"h7", {U"h7", DeviationTexts{U"+0.021", U"0"}}, 2, 4, (1.25 * 2 + 1.25 * 6 + 4) * 2},
      // The block counts the class as given, two characters for the label js6.
      {U"6j",
       {U"js6", DeviationTexts{U" ", U"\u00B10.0065", true}},
       1,
       6.25,
       1.25 * 2 + 1.25 * 7 + 6.25},
      {U"js6",
       {U"js6", DeviationTexts{U" ", U"\u00B10.0065", true}},
       1,
       6.25,
       1.25 * 3 + 1.25 * 7 + 6.25},
      // Deviations typed: no class label; the block reaches 0.5 past the
      // diameter label and then the wider deviation in the host's pitch: 1.75
      // for each one-byte character, 3 for ±.
      {U"+0.1/-0.05", {std::nullopt, DeviationTexts{U"+0.1", U"-0.05"}}, 1, 0, 0.5 + 1.75 * 5},
      {U"+0.1/-0.05",
       {std::nullopt, DeviationTexts{U"+0.1", U"-0.05"}},
       2,
       0,
       (0.5 + 1.75 * 5) * 2},
      {U"\u00B10.05",
       {std::nullopt, DeviationTexts{U" ", U"\u00B10.05", true}},
       1,
       0,
       0.5 + 3 + 1.75 * 4},
      // A combined fit: its label, and the token's characters instead of
      // deviations.
      {U"H7/6j", {U"H7/js6", std::nullopt}, 1, 1.75 * 6 + 0.5 * 5, 1.25 * 5 + 1.75 * 6 + 0.5 * 5},
  };
  for (const auto& k : cases) {
    c.drawingScale = k.scale;
    const FitWidths w = measureFit(c, k.fitClass, k.fit);
    EXPECT_DOUBLE_EQ(w.classLabelWidth, k.classLabelWidth) << toUtf8(k.fitClass);
    EXPECT_DOUBLE_EQ(w.toleranceBlockWidth, k.blockWidth) << toUtf8(k.fitClass);
  }
}

}  // namespace
}  // namespace diadim
