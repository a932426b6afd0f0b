#include "annotation/fit_table.h"

#include <gtest/gtest.h>

#include "expect_failure.h"

namespace diadim {
namespace {

using testing::failsWith;

const Text kTable =
    U"h7/99/first row/never examined\r\n"
    U"h7/18/0/-0.018\r\n"
    U"h7/30/0/-0.021\r\n"
    U"h7/50/0/-0.025\r\n"
    U"H7/30/+0.021/0\r\n"
    U"6j/30/ /\u00B10.0065\r\n"
    U"5J/30/+1/-1\r\n"
    U"g6/30/  /-0.020\r\n"
    U"k6x/30/+0.015/+0.002\r\n"
    U"t6/24\r\n"
    U"t6/30/+0.054/+0.041\r\n"
    U"h\r\n"
    U"4j/30/a/b\r\n"
    U"n6/-1/neg/neg\r\n"
    U"n6/30/+0.028/+0.015\r\n";

FitSelection select(const Text& fitClass, double radius, const Text& table = kTable,
                    double decimals = 0, double scale = 1) {
  RunParameters p;
  p.fitClass = fitClass;
  if (fitClassGiven(p)) {
    p.toleranceForm = toleranceFormOf(fitClass);
  }
  p.labelDecimals = decimals;
  DrawingContext c;
  c.circleRadius = radius;
  c.labelCharWidth = 3.5;
  c.labelCharGap = 0.5;
  c.toleranceCharWidth = 2.5;
  c.drawingScale = scale;
  return selectFit(p, readFitTable(table), c);
}

TEST(SelectFit, PicksTheFirstRowOfTheClassWhoseSizeBoundHoldsTheDiameter) {
  const struct {
    const char32_t* fitClass;
    double radius;
    double decimals;
    const char32_t* label;
    const char32_t* upper;
    const char32_t* lower;
  } cases[] = {
      {U"h7", 12.5, 0, U"h7", U"\"0", U"\"-0.021"},
      {U"h7", 9, 0, U"h7", U"\"0", U"\"-0.018"},    // 18 is in the range up to 18
      {U"h7", 9.2, 0, U"h7", U"\"0", U"\"-0.018"},  // the label shows 18
      {U"h7", 9.2, 1, U"h7", U"\"0", U"\"-0.021"},  // the label shows 18.4
      {U"h7", 0.5, 0, U"h7", U"\"0", U"\"-0.018"},
      {U"H7", 12.5, 0, U"H7", U"\"+0.021", U"\"0"},
      {U"k6", 12.5, 0, U"k6x", U"\"+0.015", U"\"+0.002"},  // the whole field 0 is the label
      {U"4j", 12.5, 0, U"4j", U"\"a", U"\"b"},             // no shorthand but for the ten codes
      {U"n6", 12.5, 0, U"n6", U"\"+0.028", U"\"+0.015"},   // a negative bound never passes
  };
  for (const auto& c : cases) {
    const FitSelection s = select(c.fitClass, c.radius, kTable, c.decimals);
    EXPECT_EQ(s.classLabel, c.label) << toUtf8(c.fitClass) << " " << c.radius;
    EXPECT_EQ(s.upperText, c.upper) << toUtf8(c.fitClass) << " " << c.radius;
    EXPECT_EQ(s.lowerText, c.lower) << toUtf8(c.fitClass) << " " << c.radius;
    EXPECT_EQ(s.singleTolerance, 0);
  }
}

TEST(SelectFit, ReckonsTheWidthsFromTheLabelAndTheDeviations) {
  const FitSelection h7 = select(U"h7", 12.5);
  EXPECT_DOUBLE_EQ(h7.classLabelWidth, 4);
  EXPECT_DOUBLE_EQ(h7.toleranceBlockWidth, 14);
  EXPECT_DOUBLE_EQ(select(U"h7", 12.5, kTable, 0, 2).toleranceBlockWidth, 28);

  // The js shorthand shows three characters, the class counts two.
  const FitSelection js6 = select(U"6j", 12.5);
  EXPECT_EQ(js6.classLabel, U"js6");
  EXPECT_EQ(js6.singleTolerance, 1);
  EXPECT_EQ(js6.upperText, U"\" ");
  EXPECT_EQ(js6.lowerText, U"\"\u00B10.0065");
  EXPECT_DOUBLE_EQ(js6.classLabelWidth, 6.25);
  EXPECT_DOUBLE_EQ(js6.toleranceBlockWidth, 1.25 * 2 + 1.25 * 7 + 6.25);
  EXPECT_EQ(select(U"5J", 12.5).classLabel, U"JS5");

  // Two blanks are no single tolerance.
  EXPECT_EQ(select(U"g6", 12.5).singleTolerance, 0);
}

TEST(SelectFit, SelectsNothingWithoutAMatchingRow) {
  for (const auto& [fitClass, radius] : std::initializer_list<std::pair<Text, double>>{
           {U"h7", 30}, {U"H6", 5}, {U"h7x", 5}, {U"", 5}, {U"z", 5}, {U"Z", 5}}) {
    const FitSelection s = select(fitClass, radius);
    EXPECT_EQ(s.classLabel, U"") << toUtf8(fitClass);
    EXPECT_EQ(s.upperText, U"");
    EXPECT_EQ(s.classLabelWidth, 0);
    EXPECT_EQ(s.toleranceBlockWidth, 0);
  }
  // The first row is never examined, and an empty table selects nothing.
  EXPECT_EQ(select(U"h7", 5, U"h7/99/0/-1\r\n").classLabel, U"");
  EXPECT_EQ(select(U"h7", 5, U"").classLabel, U"");
}

TEST(SelectFit, FailsOnAMatchingRowItCannotRead) {
  EXPECT_TRUE(failsWith([] { select(U"h", 5); }, FailureKind::subscriptOutOfRange,
                        "fit table row 11 \"h\" has no field 1"));
  // A bad size bound fails even when a later row would have been selected.
  EXPECT_TRUE(failsWith([] { select(U"h7", 5, U"head\r\nh7/abc/0/0\r\nh7/18/0/-0.018\r\n"); },
                        FailureKind::typeMismatch, "the size bound of fit table row 1"));
  // A guard row: the table has no deviations for this class at this size.
  EXPECT_TRUE(failsWith([] { select(U"t6", 5); }, FailureKind::subscriptOutOfRange,
                        "the fit table has no deviations for class t6 at diameter 10"));
  EXPECT_EQ(select(U"t6", 13).upperText, U"\"+0.054");
}

// A class of three characters or more is the row's whole class label, field 0
// after the js shorthand; one of two characters keeps the rule of the row's
// first two characters.
TEST(SelectFit, LongClassIsTheRowsWholeClassLabel) {
  const Text table =
      U"code/size bound/upper/lower\r\n"
      U"H1/30/+0.0015/0\r\n"
      U"H100/30/+1.000/0\r\n"
      U"H10/10/+0.058/0\r\n"
      U"H10/30/+0.084/0\r\n"
      U"6j/30/ /\u00B10.0065\r\n"
      U"js6/30/+1/-1\r\n"
      U"js10/30/ /\u00B10.042\r\n"
      U"JS10/30/ /\u00B10.042\r\n"
      U"h7x/30/0/-0.021\r\n";
  const struct {
    const char32_t* fitClass;
    const char32_t* label;
    const char32_t* upper;
    const char32_t* lower;
  } cases[] = {
      {U"H10", U"H10", U"\"+0.084", U"\"0"},  // not H1, not H100, not the range up to 10
      {U"H100", U"H100", U"\"+1.000", U"\"0"},
      {U"H1", U"H1", U"\"+0.0015", U"\"0"},
      {U"js6", U"js6", U"\" ", U"\"\u00B10.0065"},  // by the label of the 6j row
      {U"6j", U"js6", U"\" ", U"\"\u00B10.0065"},
      {U"js10", U"js10", U"\" ", U"\"\u00B10.042"},
      {U"JS10", U"JS10", U"\" ", U"\"\u00B10.042"},
      {U"h7x", U"h7x", U"\"0", U"\"-0.021"},
      {U"h7", U"h7x", U"\"0", U"\"-0.021"},  // two characters: the row's start
      {U"H1000", U"", U"", U""},
      {U"JS6", U"", U"", U""},
      {U"js", U"js6", U"\"+1", U"\"-1"},
      {U"H10/30", U"", U"", U""},
  };
  for (const auto& c : cases) {
    const FitSelection s = select(c.fitClass, 12.5, table);
    EXPECT_EQ(s.classLabel, c.label) << toUtf8(c.fitClass);
    EXPECT_EQ(s.upperText, c.upper) << toUtf8(c.fitClass);
    EXPECT_EQ(s.lowerText, c.lower) << toUtf8(c.fitClass);
  }
  // Two characters still take the first row that starts with them.
  EXPECT_EQ(select(U"H1", 12.5, U"head\r\nH10/30/+0.084/0\r\n").classLabel, U"H10");

  // The widths count the characters of the class as given: three for js6.
  const FitSelection js6 = select(U"js6", 12.5, table);
  EXPECT_EQ(js6.singleTolerance, 1);
  EXPECT_DOUBLE_EQ(js6.classLabelWidth, 6.25);
  EXPECT_DOUBLE_EQ(js6.toleranceBlockWidth, 1.25 * 3 + 1.25 * 7 + 6.25);
}

TEST(SelectFit, LongClassFailsOnAMatchingRowItCannotRead) {
  EXPECT_TRUE(failsWith([] { select(U"H10", 5, U"head\r\nH10\r\nH10/30/+0.084/0\r\n"); },
                        FailureKind::subscriptOutOfRange,
                        "fit table row 1 \"H10\" has no field 1"));
  EXPECT_TRUE(failsWith([] { select(U"js6", 5, U"head\r\n6j/x/ /1\r\n"); },
                        FailureKind::typeMismatch, "the size bound of fit table row 1"));
  EXPECT_TRUE(failsWith([] { select(U"H10", 5, U"head\r\nH10/30/+0.084\r\n"); },
                        FailureKind::subscriptOutOfRange,
                        "the fit table has no deviations for class H10 at diameter 10"));
  // A guard row of H1 keeps H1 from the deviations of H10.
  EXPECT_TRUE(failsWith([] { select(U"H1", 5, U"head\r\nH1/1E+300\r\nH10/30/+0.084/0\r\n"); },
                        FailureKind::subscriptOutOfRange,
                        "the fit table has no deviations for class H1 at diameter 10"));
}

TEST(ReadFitTable, RowsArePlacesInTheOneDecodedText) {
  FitRows table = readFitTable(kTable);
  ASSERT_EQ(table.rows.size(), 15u);
  EXPECT_EQ(fitRow(table, 1), U"h7/18/0/-0.018");
  EXPECT_EQ(fitRow(table, 11), U"h");
  // A copy holds its own text; the places stay right in it.
  const FitRows copy = table;
  table = FitRows{};
  EXPECT_EQ(fitRow(copy, 14), U"n6/30/+0.028/+0.015");
}

TEST(ReadFitTable, HoldsAtMost1001Rows) {
  Text rows;
  for (int i = 0; i < 1001; ++i) {
    rows += U"x/1/2/3\r\n";
  }
  EXPECT_EQ(readFitTable(rows).rows.size(), 1001u);
  EXPECT_TRUE(failsWith([&] { readFitTable(rows + U"y\r\n"); }, FailureKind::subscriptOutOfRange,
                        "more than 1001 rows"));
}

}  // namespace
}  // namespace diadim
