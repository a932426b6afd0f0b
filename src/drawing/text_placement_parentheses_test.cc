#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "drawing/text_placement.h"
#include "values/number_text.h"

namespace diadim {
namespace {

// Tolerance width 2.5 and gap 0.5, label width 3.5 and gap 0.5, label height
// 3.5, tolerance height 2.5, text lift 1, hp2 y 20, hp3 x 25, label width 17.
TextPlacement place(double hp2X, double hp4X, double scale, const FitSelection& fit,
                    const Text& fitClass) {
  DrawingContext c;
  c.hp2 = {hp2X, 20};
  c.hp3.x = 25;
  c.hp4.x = hp4X;
  c.drawingScale = scale;
  c.labelCharWidth = 3.5;
  c.labelCharGap = 0.5;
  c.labelCharHeight = 3.5;
  c.toleranceCharWidth = 2.5;
  c.toleranceCharGap = 0.5;
  c.toleranceCharHeight = 2.5;
  RunParameters p;
  p.textLift = 1;
  return placeTexts(c, p, {U"\u03C625", 17}, fit, measureFit(c, fitClass, fit));
}

TEST(TextPlacement, ParenthesesAroundASingleTextAreTextsInTheHostsPitch) {
  // js6: class label 5.25 + 2 x 0.5 = 6.25; "(" and ")" 1.75 each; ±0.0065
  // 2.5 + 0.5 for ± and 1.75 for each of the six others: 13.5.
  const struct {
    double hp2X;
    double hp4X;
    double scale;
    const char32_t* shelf;
    const char32_t* classRecord;
    const char32_t* opening;
    const char32_t* single;
    const char32_t* closing;
  } cases[] = {
      {10, 30, 1, U"10 20 70.75 20", U"ch 47.2 21 1025 0  \"js6", U"ch 53.75 21.5 1030 0  \"(",
       U"ch 55.5 21.5 1030 0  \"\u00B10.0065", U"ch 69 21.5 1030 0  \")"},
      {10, 30, 2, U"10 20 111.5 20", U"ch 64.4 22 1025 0  \"js6", U"ch 77.5 23 1030 0  \"(",
       U"ch 81 23 1030 0  \"\u00B10.0065", U"ch 108 23 1030 0  \")"},
      // On the left the texts end at hp4, one gap behind ")", and the label
      // begins where the shelf does.
      {50, 40, 1, U"-0.75 20 50 20", U"ch 16.45 21 1040 0  \"js6", U"ch 23 21.5 1040 0  \"(",
       U"ch 24.75 21.5 1040 0  \"\u00B10.0065", U"ch 38.25 21.5 1040 0  \")"},
      {50, 40, 2, U"-41.5 20 50 20", U"ch -7.1 22 1040 0  \"js6", U"ch 6 23 1040 0  \"(",
       U"ch 9.5 23 1040 0  \"\u00B10.0065", U"ch 36.5 23 1040 0  \")"},
  };
  const FitSelection fit{U"js6", DeviationTexts{U" ", U"\u00B10.0065", true, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(toUtf8(k.shelf));
    const TextPlacement t = place(k.hp2X, k.hp4X, k.scale, fit, U"6j");
    EXPECT_EQ(t.shelfLine, k.shelf);
    EXPECT_EQ(t.classRecord, k.classRecord);
    EXPECT_EQ(t.upperRecord, U"");
    EXPECT_EQ(t.lowerRecord, k.single);
    EXPECT_EQ(t.parentheses, (std::vector<Text>{k.opening, k.closing}));
  }
}

TEST(TextPlacement, StackedTextsStandInTallParenthesesOfLines) {
  // h7 0/-0.021: "(" takes 1.75, then the deviations, -0.021 the wider at
  // 10.5, then ")". Each parenthesis is 1.25 x S wide (half a character) and
  // runs in eight lines from the lower baseline to the top of the upper text,
  // at equal steps of height, bent by the square of the distance from the
  // middle height: the ends at the side of the deviations, the middle at the
  // far side.
  const struct {
    double hp2X;
    double hp4X;
    double scale;
    const char32_t* shelf;
    const char32_t* upper;
    const char32_t* lower;
    double bottom;
    double top;
    double opening[9];  // x at each eighth of the height, from the bottom
    double closing[9];
  } cases[] = {
      {10,
       30,
       1,
       U"10 20 65.5 20",
       U"ch 53.25 23.7 1030 0  \"0",
       U"ch 53.25 21 1030 0  \"-0.021",
       21,
       26.2,
       {52.75, 52.203125, 51.8125, 51.578125, 51.5, 51.578125, 51.8125, 52.203125, 52.75},
       {63.75, 64.296875, 64.6875, 64.921875, 65, 64.921875, 64.6875, 64.296875, 63.75}},
      {10,
       30,
       2,
       U"10 20 101 20",
       U"ch 76.5 27.4 1030 0  \"0",
       U"ch 76.5 22 1030 0  \"-0.021",
       22,
       32.4,
       {75.5, 74.40625, 73.625, 73.15625, 73, 73.15625, 73.625, 74.40625, 75.5},
       {97.5, 98.59375, 99.375, 99.84375, 100, 99.84375, 99.375, 98.59375, 97.5}},
      // On the left ")" ends one gap before hp4.
      {50,
       40,
       1,
       U"4.5 20 50 20",
       U"ch 27.75 23.7 1040 0  \"0",
       U"ch 27.75 21 1040 0  \"-0.021",
       21,
       26.2,
       {27.25, 26.703125, 26.3125, 26.078125, 26, 26.078125, 26.3125, 26.703125, 27.25},
       {38.25, 38.796875, 39.1875, 39.421875, 39.5, 39.421875, 39.1875, 38.796875, 38.25}},
  };
  const FitSelection fit{U"h7", DeviationTexts{U"0", U"-0.021", false, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(toUtf8(k.shelf));
    const TextPlacement t = place(k.hp2X, k.hp4X, k.scale, fit, U"h7");
    EXPECT_EQ(t.shelfLine, k.shelf);
    EXPECT_EQ(t.upperRecord, k.upper);
    EXPECT_EQ(t.lowerRecord, k.lower);
    std::vector<Text> arcs;
    for (const double* xs : {k.opening, k.closing}) {
      for (int step = 0; step < 8; ++step) {
        const auto y = [&](int at) { return k.bottom + ((k.top - k.bottom) * at) / 8; };
        arcs.push_back(toText(xs[step]) + U" " + toText(y(step)) + U" " + toText(xs[step + 1]) +
                       U" " + toText(y(step + 1)));
      }
    }
    EXPECT_EQ(t.parentheses, arcs);
  }
}

}  // namespace
}  // namespace diadim
