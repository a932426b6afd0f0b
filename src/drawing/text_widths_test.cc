/*
 * Runs the placement for several forms of deviations and limit sizes, then reads the finished text
 * records back to see whether neighbouring texts overlap. One helper builds a drawing, composes
 * the label, measures the fit and places the texts, then turns each record's x and a width
 * reckoned from the character metrics into a box. The test compares the boxes with each other,
 * with the ends of the shelf, and between the two sides of the leader, at two scales and two label
 * width modes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/text_placement.h"
#include "values/wide_characters.h"

namespace diadim {
namespace {

// The metrics of the bundled example: label width 3.5, gap 0.75, height 3.5;
// tolerance width 2.5, gap 0.5, height 2.5.
constexpr double kToleranceWidth = 2.5;
constexpr double kToleranceGap = 0.5;

// Where a record stands along the shelf, by the host's pitch.
struct Box {
  std::string what;
  double from;
  double to;
};

double toleranceWidth(const Text& text) {
  return widthByCharacter(text, kToleranceWidth, kToleranceGap);
}

// "ch x y n 0  \"text": x and the text.
std::pair<double, Text> readTextRecord(const Text& record) {
  // Skipping the three characters "ch " puts x first in the stream: "ch 47.2 21 1025 0  "h7" gives
  // 47.2 and the text h7.
  std::istringstream fields(toUtf8(record.substr(3)));
  double x = 0;
  fields >> x;
  return {x, record.substr(record.find(U'"') + 1)};
}

// The line records of an arc: the lowest and highest x.
std::pair<double, double> spanOf(const std::vector<Text>& lines) {
  // The bounds start inverted and far outside the drawing, so the first line replaces both; an
  // empty list would return them unchanged.
  double from = 1e300;
  double to = -1e300;
  for (const Text& line : lines) {
    std::istringstream fields(toUtf8(line));
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    fields >> x1 >> y1 >> x2;
    from = std::min({from, x1, x2});
    to = std::max({to, x1, x2});
  }
  return {from, to};
}

// fitClass goes only to measureFit, while the texts placed come from fit. The deviations must be
// set, because place reads them without asking.
struct Form {
  const char* name;
  const char32_t* fitClass;
  FitSelection fit;
};

struct Layout {
  TextPlacement placement;
  std::vector<Box> boxes;  // left to right
  double shelfFrom = 0;
  double shelfTo = 0;
};

Layout place(const Form& form, bool onTheRight, double scale, double labelWidthMode) {
  DrawingContext c;
  c.labelCharWidth = 3.5;
  c.labelCharGap = 0.75;
  c.labelCharHeight = 3.5;
  c.toleranceCharWidth = kToleranceWidth;
  c.toleranceCharGap = kToleranceGap;
  c.toleranceCharHeight = 2.5;
  c.drawingScale = scale;
  c.circleRadius = 12.5;
  // The side follows from hp2 and hp4: 10 before 30 puts the texts on the right, 50 behind 40 on
  // the left. The two x values must differ, or the placement fails.
  c.hp2 = {onTheRight ? 10.0 : 50.0, 20};
  c.hp3.x = 25;
  c.hp4.x = onTheRight ? 30 : 40;
  RunParameters p;
  p.textLift = 1;
  p.labelMark = U"\u03C6";
  p.labelWidthMode = labelWidthMode;
  NominalDiameter diameter(p, c);
  const DiameterLabel label = composeDiameterLabel(p, c, diameter);
  Layout l;
  l.placement = placeTexts(c, p, label, form.fit, measureFit(c, form.fitClass, form.fit));
  const TextPlacement& t = l.placement;
  std::istringstream shelf(toUtf8(t.shelfLine));
  double y = 0;
  // The shelf runs from the lower x to the higher on both sides, so the first and third numbers
  // are its left and right ends.
  shelf >> l.shelfFrom >> y >> l.shelfTo;

  const double labelX = readTextRecord(t.labelRecord).first;
  l.boxes.push_back({"label", labelX, labelX + (label.labelWidth * scale)});
  if (form.fit.classLabel) {
    const double x = readTextRecord(t.classRecord).first;
    const double chars = static_cast<double>(form.fit.classLabel->size());
    // Half the label width of 3.5 for each character and a gap only between characters: h7 takes 2
    // * 1.75 + 0.75 = 4.25 at scale 1, js6 6.75.
    l.boxes.push_back({"class", x, x + ((1.75 * chars + 0.75 * (chars - 1)) * scale)});
  }
  const DeviationTexts& texts = *form.fit.deviations;
  // A single deviation has its parentheses as two text records, at 0 and 1. Otherwise they are
  // drawn as line records, the first half for "(" and the second for ")", so ")" begins at
  // arcLines.
  const std::size_t arcLines = texts.single ? 0 : t.parentheses.size() / 2;
  const auto parenthesis = [&](const char* what, std::size_t first) {
    if (arcLines == 0) {
      const auto [x, text] = readTextRecord(t.parentheses.at(first));
      l.boxes.push_back({what, x, x + (toleranceWidth(text) * scale)});
      return;
    }
    // An arc is as wide as the glyph, and the gap follows it as any
    // character's does.
    const auto [from, to] = spanOf({t.parentheses.begin() + static_cast<long>(first),
                                    t.parentheses.begin() + static_cast<long>(first + arcLines)});
    // At scale 1 the arc must span 1.25 and its box, with the gap, 1.75; at scale 2 both double.
    EXPECT_DOUBLE_EQ(to - from, (kToleranceWidth / 2) * scale) << what;
    l.boxes.push_back({what, from, from + (toleranceWidth(U"(") * scale)});
  };
  if (texts.inParentheses) {
    parenthesis("(", 0);
  }
  const auto [lowerX, lowerText] = readTextRecord(t.lowerRecord);
  double widest = toleranceWidth(lowerText);
  if (!texts.single) {
    const auto [upperX, upperText] = readTextRecord(t.upperRecord);
    EXPECT_EQ(upperX, lowerX);
    // Both texts start at the same x, so one box with the wider width covers them: 25.0210 over 25
    // counts 7 * 1.75 = 12.25, not 3.5.
    widest = std::max(widest, toleranceWidth(upperText));
  }
  l.boxes.push_back({"deviations", lowerX, lowerX + (widest * scale)});
  if (texts.inParentheses) {
    parenthesis(")", texts.single ? 1 : arcLines);
  }
  return l;
}

TEST(TextWidths, TheTextsOfTheFormsStandOneBehindAnotherInTheHostsPitch) {
  const Form forms[] = {
      {"typed deviations", U"+0.1/-0.05", {std::nullopt, DeviationTexts{U"+0.1", U"-0.05"}}},
      {"typed symmetric deviation",
       U"\u00B10.05",
       {std::nullopt, DeviationTexts{U" ", U"\u00B10.05", true}}},
      {"deviations in parentheses", U"h7", {U"h7", DeviationTexts{U"0", U"-0.021", false, true}}},
      {"js row in parentheses",
       U"js6",
       {U"js6", DeviationTexts{U" ", U"\u00B10.0065", true, true}}},
      {"limit sizes", U"h7", {U"h7", DeviationTexts{U"25.000", U"24.979", false, true}}},
      // A longer upper text: ")" stands behind it, not behind the lower one.
      {"limit sizes, upper wider", U"H7", {U"H7", DeviationTexts{U"25.0210", U"25", false, true}}},
  };
  for (const Form& form : forms) {
    for (const double scale : {1.0, 2.0}) {
      for (const double labelWidthMode : {0.0, 1.0}) {
        const std::string where = std::string(form.name) + ", scale " + std::to_string(scale) +
                                  (labelWidthMode == 0 ? ", narrow" : ", wide");
        const Layout right = place(form, true, scale, labelWidthMode);
        const Layout left = place(form, false, scale, labelWidthMode);
        for (const Layout* layout : {&right, &left}) {
          const std::vector<Box>& boxes = layout->boxes;
          for (std::size_t i = 1; i < boxes.size(); ++i) {
            // Boxes may touch; the small allowance absorbs rounding in the sums.
            EXPECT_LE(boxes[i - 1].to, boxes[i].from + 1e-9)
                << where << ": " << boxes[i - 1].what << " reaches into " << boxes[i].what;
          }
        }
        // The shelf reaches the end of the last text; on the left the texts
        // end at hp4, and the shelf begins where the label does.
        EXPECT_DOUBLE_EQ(right.shelfTo, right.boxes.back().to) << where;
        EXPECT_DOUBLE_EQ(left.boxes.back().to, 40) << where;
        EXPECT_DOUBLE_EQ(left.shelfFrom, left.boxes.front().from) << where;
        // The left side is the right one moved along the shelf.
        ASSERT_EQ(left.boxes.size(), right.boxes.size()) << where;
        // The shift is taken from the label, so the loop really tests the texts behind it: each
        // must keep its distance from the label on both sides.
        const double shift = right.boxes.front().from - left.boxes.front().from;
        for (std::size_t i = 0; i < left.boxes.size(); ++i) {
          EXPECT_NEAR(right.boxes[i].from - left.boxes[i].from, shift, 1e-9)
              << where << ": " << left.boxes[i].what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace diadim
