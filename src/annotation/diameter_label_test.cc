#include "annotation/diameter_label.h"

#include <gtest/gtest.h>

#include "expect_failure.h"

namespace diadim {
namespace {

struct LabelCase {
  double radius;
  double decimals;
  double widthMode;
  double placement;
  const char32_t* mark;
  const char32_t* extra;
  const char32_t* text;
  double width;
};

DiameterLabel compose(const LabelCase& c) {
  RunParameters p;
  p.labelDecimals = c.decimals;
  p.labelWidthMode = c.widthMode;
  p.extraTextPlacement = c.placement;
  p.labelMark = c.mark;
  p.extraText = c.extra;
  DrawingContext context;
  context.circleRadius = c.radius;
  context.labelCharWidth = 3.5;
  context.labelCharGap = 0.5;
  NominalDiameter diameter(p, context);
  return composeDiameterLabel(p, context, diameter);
}

TEST(DiameterLabel, ComposesTextAndWidthByModeAndPlacement) {
  const LabelCase cases[] = {
      // The worked example: 10.25 with a one-character mark.
      {5.125, 2, 0, 0, U"\u03C6", U"", U"\u03C610.25", 17},
      {5.125, 2, 1, 0, U"\u03C6", U"", U"\u03C6\uFF11\uFF10\uFF0E\uFF12\uFF15\u03C6", 31.5},
      {5.125, 2, 2, 0, U"\u03C6", U"", U"\u03C610.25", 0},
      {5.125, 2, -1, 0, U"\u03C6", U"", U"\u03C610.25", 0},
      // The extra text goes before or after the number and widens the label:
      // half a character and a gap for a one-byte character (ASCII, half-width
      // katakana), a whole one and a gap for any other.
      {5.125, 2, 0, 0, U"\u03C6", U"4-", U"\u03C64-10.25", 17 + 1.75 * 2 + 0.5 * 2},
      {5.125, 2, 0, 1, U"\u03C6", U"H", U"\u03C610.25H", 17 + 1.75 + 0.5},
      {5.125, 2, 0, 2, U"\u03C6", U"H", U"\u03C610.25H", 17 + 1.75 + 0.5},
      {5.125, 2, 0, -1, U"\u03C6", U"H", U"\u03C610.25H", 17 + 1.75 + 0.5},
      {5.125, 2, 0, 1, U"\u03C6", U"\uFF77\uFF98", U"\u03C610.25\uFF77\uFF98", 17 + 3.5 + 1},
      {5.125, 2, 0, 1, U"\u03C6", U"\u30AD\u30EA\u6DF1\u305512",
       U"\u03C610.25\u30AD\u30EA\u6DF1\u305512", 17 + (3.5 * 4 + 1.75 * 2) + 0.5 * 6},
      // A character the code page cannot write counts as a whole one.
      {5.125, 2, 0, 1, U"\u03C6", U"\u00E9", U"\u03C610.25\u00E9", 17 + 3.5 + 0.5},
      // Wide mode keeps the extra text narrow, and counts it so.
      {5.125, 2, 1, 1, U"\u03C6", U"\u7A74", U"\u03C6\uFF11\uFF10\uFF0E\uFF12\uFF15\u03C6\u7A74",
       31.5 + 3.5 + 0.5},
      {5.125, 2, 1, 0, U"\u03C6", U"2-", U"\u03C62-\uFF11\uFF10\uFF0E\uFF12\uFF15\u03C6",
       31.5 + 1.75 * 2 + 0.5 * 2},
      // In any other mode the label has no width, the extra text none either.
      {5.125, 2, 2, 1, U"M", U"x", U"M10.25x", 0},
      // An empty mark adds nothing and counts nothing: n = 5.
      {5.125, 2, 0, 0, U"", U"", U"10.25", 3.5 + 8.75 + 2.5},
      // Halves round to even; the decimal count itself rounds half to even.
      {1.25, 0, 0, 0, U"", U"", U"2", 3.5 + 1.75 + 0.5},
      {1.75, 0, 0, 0, U"", U"", U"4", 3.5 + 1.75 + 0.5},
      {1.33335, 2.5, 0, 0, U"", U"", U"2.67", 3.5 + 7 + 2},
      {1.33335, 3.5, 0, 0, U"", U"", U"2.6667", 3.5 + 10.5 + 3},
      // No zeros are added.
      {5.25, 2, 0, 0, U"", U"", U"10.5", 3.5 + 7 + 2},
      {10, 2, 0, 0, U"", U"", U"20", 3.5 + 3.5 + 1},
  };
  for (const auto& c : cases) {
    const DiameterLabel label = compose(c);
    EXPECT_EQ(label.labelText, c.text) << toUtf8(c.text);
    EXPECT_DOUBLE_EQ(label.labelWidth, c.width) << toUtf8(c.text);
  }
}

TEST(DiameterLabel, ACountLeadsTheLabelAndWidensIt) {
  // 10.25 with the mark φ, width 3.5 and gap 0.5: 17 narrow, 31.5 wide. A count
  // adds its digits and the ×, a digit as half a character (a whole one when
  // widened), the × as a whole one, and a gap after each.
  struct Case {
    double count;
    double widthMode;
    const char32_t* extra;
    const char32_t* text;
    double width;
  };
  const Case cases[] = {
      {0, 0, U"", U"\u03C610.25", 17},
      {1, 0, U"", U"\u03C610.25", 17},
      {2, 0, U"", U"2\u00D7\u03C610.25", 17 + 1.75 + 3.5 + 1},
      // Counted with the extra text, by the same rule: 4, ×, キ, リ.
      {4, 0, U"\u30AD\u30EA", U"4\u00D7\u03C6\u30AD\u30EA10.25", 17 + 1.75 + 10.5 + 2},
      {9999, 0, U"", U"9999\u00D7\u03C610.25", 17 + 7 + 3.5 + 2.5},
      {4, 1, U"", U"\uFF14\u00D7\u03C6\uFF11\uFF10\uFF0E\uFF12\uFF15\u03C6", 31.5 + 7 + 1},
      {12, 1, U"", U"\uFF11\uFF12\u00D7\u03C6\uFF11\uFF10\uFF0E\uFF12\uFF15\u03C6",
       31.5 + 10.5 + 1.5},
      // No width at all in any other mode, with or without a count.
      {4, 2, U"", U"4\u00D7\u03C610.25", 0},
  };
  for (const Case& c : cases) {
    RunParameters p;
    p.labelDecimals = 2;
    p.labelWidthMode = c.widthMode;
    p.labelMark = U"\u03C6";
    p.extraText = c.extra;
    p.diameterCount = c.count;
    DrawingContext context;
    context.circleRadius = 5.125;
    context.labelCharWidth = 3.5;
    context.labelCharGap = 0.5;
    NominalDiameter diameter(p, context);
    const DiameterLabel label = composeDiameterLabel(p, context, diameter);
    EXPECT_EQ(label.labelText, c.text) << toUtf8(c.text);
    EXPECT_DOUBLE_EQ(label.labelWidth, c.width) << toUtf8(c.text);
  }
}

TEST(DiameterLabel, FailsWhenTheExtraTextMakesTheWidthOverflow) {
  RunParameters p;
  p.extraText = U"\u7A74\u7A74\u7A74\u7A74\u7A74\u7A74";
  DrawingContext context;
  context.circleRadius = 5;  // 10: two characters, 8e307 wide
  context.labelCharWidth = 4e307;
  NominalDiameter diameter(p, context);
  EXPECT_TRUE(testing::failsWith([&] { composeDiameterLabel(p, context, diameter); },
                                 FailureKind::overflow, "the width of the diameter label"));
}

TEST(DiameterLabel, FailsOnANegativeDecimalCount) {
  EXPECT_TRUE(testing::failsWith(
      [] {
        compose({5, -1, 0, 0, U"", U"", U"", 0});
      },
      FailureKind::invalidArgument));
}

}  // namespace
}  // namespace diadim
