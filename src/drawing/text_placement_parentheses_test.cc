/*
 * Runs measureFit and placeTexts together on fits whose deviations stand in parentheses, and
 * compares the resulting records as text. The cases cover both sides of hp4, stacked and single
 * deviations, and, for the stacked ones, scales 1 and 2. Since the block width comes from
 * measureFit, a change in either function that lets the shelf and the texts drift apart shows
 * here.
 */
#include <gtest/gtest.h>

#include <optional>

#include "drawing/text_placement.h"

namespace diadim {
namespace {

// Tolerance width 2.5 and gap 0.5, label width 3.5 and gap 0.5, label height
// 3.5, tolerance height 2.5, text lift 1, hp2 y 20, hp3 x 25, label width 17.
struct Case {
  double hp2X;
  double hp4X;
  double scale;
  bool single;
  const char32_t* shelf;
  const char32_t* classRecord;
  const char32_t* opening;
  const char32_t* upper;
  const char32_t* lower;
  const char32_t* closing;
};

TEST(TextPlacement, ParenthesesStandAroundTheDeviationsWithinTheShelf) {
  // h7: class label width 4, block ((2.5 + 1.25 x 8) + 4 + 0.5) x S = 17 x S;
  // js6 (single ±0.0065): class label width 6.25, block 20.5 x S.
  const Case cases[] = {
      {10, 30, 1, false, U"10 20 64 20", U"ch 47.2 21 1025 0  \"h7", U"ch 51.5 21 1030 0  \"(",
       U"ch 52.75 23.7 1030 0  \"0", U"ch 52.75 21 1030 0  \"-0.021", U"ch 60.75 21 1030 0  \")"},
      {10, 30, 2, false, U"10 20 98 20", U"ch 64.4 22 1025 0  \"h7", U"ch 73 22 1030 0  \"(",
       U"ch 75.5 27.4 1030 0  \"0", U"ch 75.5 22 1030 0  \"-0.021", U"ch 91.5 22 1030 0  \")"},
      {50, 40, 1, false, U"6 20 50 20", U"ch 23 21 1040 0  \"h7", U"ch 27.3 21 1040 0  \"(",
       U"ch 28.55 23.7 1040 0  \"0", U"ch 28.55 21 1040 0  \"-0.021", U"ch 36.55 21 1040 0  \")"},
      {50, 40, 2, false, U"-28 20 50 20", U"ch 6 22 1040 0  \"h7", U"ch 14.6 22 1040 0  \"(",
       U"ch 17.1 27.4 1040 0  \"0", U"ch 17.1 22 1040 0  \"-0.021", U"ch 33.1 22 1040 0  \")"},
      {10, 30, 1, true, U"10 20 67.5 20", U"ch 47.2 21 1025 0  \"js6", U"ch 53.75 21.5 1030 0  \"(",
       U"", U"ch 55 21.5 1030 0  \"\u00B10.0065", U"ch 64.25 21.5 1030 0  \")"},
      {50, 40, 1, true, U"2.5 20 50 20", U"ch 19.5 21 1040 0  \"js6", U"ch 26.05 21.5 1040 0  \"(",
       U"", U"ch 27.3 21.5 1040 0  \"\u00B10.0065", U"ch 36.55 21.5 1040 0  \")"},
  };
  for (const Case& k : cases) {
    DrawingContext c;
    c.hp2 = {k.hp2X, 20};
    c.hp3.x = 25;
    c.hp4.x = k.hp4X;
    c.drawingScale = k.scale;
    c.labelCharWidth = 3.5;
    c.labelCharGap = 0.5;
    c.labelCharHeight = 3.5;
    c.toleranceCharWidth = 2.5;
    c.toleranceCharGap = 0.5;
    c.toleranceCharHeight = 2.5;
    RunParameters p;
    p.textLift = 1;
    // The single case asks for 6j but shows js6: the block counts the two characters of the
    // request, while the class label's width counts the three of the label.
    const FitRequest request{k.single ? U"6j" : U"h7", {}, {}};
    const FitSelection fit =
        k.single ? FitSelection{U"js6", DeviationTexts{U" ", U"\u00B10.0065", true, true}}
                 : FitSelection{U"h7", DeviationTexts{U"0", U"-0.021", false, true}};
    // Must use the same context as placeTexts, because the block width already contains the
    // drawing scale.
    const FitWidths widths = measureFit(c, request.fitClass, fit);
    const TextPlacement t = placeTexts(c, p, {U"\u03C625", 17}, fit, widths);
    const std::string where = std::to_string(k.hp4X) + " S " + std::to_string(k.scale);
    EXPECT_EQ(t.shelfLine, k.shelf) << where;
    EXPECT_EQ(t.classRecord, k.classRecord) << where;
    // On the right "(" stands at 30 + 17 + 4 + 0.5 = 51.5 for h7 at scale 1; on the left at 40 -
    // (17 - (4 + 0.3)) = 27.3. Comparing with a Text also fails if the optional record was never
    // set.
    EXPECT_EQ(t.openingRecord, Text(k.opening)) << where;
    EXPECT_EQ(t.upperRecord, k.upper) << where;
    // A single text is centred on the label's height, at 20 + (1.75 + 1 - 1.25) = 21.5, where a
    // stacked lower one stands at 21.
    EXPECT_EQ(t.lowerRecord, k.lower) << where;
    // The ")" follows the widest text: for the six characters of -0.021 it stands at 51.5 + 1.25 x
    // (6 + 1) + 0.5 = 60.75, the extra 1 being the "(".
    EXPECT_EQ(t.closingRecord, Text(k.closing)) << where;
  }
}

}  // namespace
}  // namespace diadim
