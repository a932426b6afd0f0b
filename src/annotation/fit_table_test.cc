#include "annotation/fit_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

std::optional<FitSelection> select(const Text& fitClass, double radius, const Text& table = kTable,
                                   double decimals = 0) {
  RunParameters p;
  p.labelDecimals = decimals;
  DrawingContext c;
  c.circleRadius = radius;
  NominalDiameter diameter(p, c);
  return selectFit({fitClass, toleranceFormOf(fitClass), {}}, readFitTable(table), diameter);
}

// The selected row's label and deviation texts, or "none".
std::string shown(const std::optional<FitSelection>& s) {
  if (!s) {
    return "none";
  }
  return toUtf8(s->classLabel + U"|" + s->upperText + U"|" + s->lowerText) +
         (s->singleTolerance ? " single" : "");
}

TEST(SelectFit, PicksTheFirstRowOfTheClassWhoseSizeBoundHoldsTheDiameter) {
  const struct {
    const char32_t* fitClass;
    double radius;
    double decimals;
    const char* shown;
  } cases[] = {
      {U"h7", 12.5, 0, "h7|0|-0.021"},
      {U"h7", 9, 0, "h7|0|-0.018"},    // 18 is in the range up to 18
      {U"h7", 9.2, 0, "h7|0|-0.018"},  // the label shows 18
      {U"h7", 9.2, 1, "h7|0|-0.021"},  // the label shows 18.4
      {U"h7", 0.5, 0, "h7|0|-0.018"},
      {U"H7", 12.5, 0, "H7|+0.021|0"},
      {U"k6", 12.5, 0, "k6x|+0.015|+0.002"},  // the whole field 0 is the label
      {U"4j", 12.5, 0, "4j|a|b"},             // no shorthand but for the ten codes
      {U"n6", 12.5, 0, "n6|+0.028|+0.015"},   // a negative bound never passes
      {U"6j", 12.5, 0, "js6| |\u00B10.0065 single"},
      {U"5J", 12.5, 0, "JS5|+1|-1"},
      {U"g6", 12.5, 0, "g6|  |-0.020"},  // two blanks are no single tolerance
      // No row of the class, none whose bound holds the diameter.
      {U"h7", 30, 0, "none"},
      {U"H6", 5, 0, "none"},
      {U"h7x", 5, 0, "none"},
      {U"", 5, 0, "none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(select(c.fitClass, c.radius, kTable, c.decimals)), c.shown)
        << toUtf8(c.fitClass) << " " << c.radius;
  }
  // The first row is never examined, and an empty table selects nothing.
  EXPECT_FALSE(select(U"h7", 5, U"h7/99/0/-1\r\n"));
  EXPECT_FALSE(select(U"h7", 5, U""));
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
  EXPECT_EQ(shown(select(U"t6", 13)), "t6|+0.054|+0.041");
  // The diameter is asked for once the first row of the class has given its
  // size bound, and only then.
  EXPECT_TRUE(failsWith([] { select(U"h7", 5, U"head\r\nh7/abc/0/0\r\n", -1); },
                        FailureKind::typeMismatch, "the size bound of fit table row 1"));
  EXPECT_TRUE(failsWith([] { select(U"h7", 5, U"head\r\nh7/18/0/0\r\n", -1); },
                        FailureKind::invalidArgument));
  EXPECT_FALSE(select(U"H6", 5, kTable, -1));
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
    const char* shown;
  } cases[] = {
      {U"H10", "H10|+0.084|0"},  // not H1, not H100, not the range up to 10
      {U"H100", "H100|+1.000|0"},
      {U"H1", "H1|+0.0015|0"},
      {U"js6", "js6| |\u00B10.0065 single"},  // by the label of the 6j row
      {U"6j", "js6| |\u00B10.0065 single"},
      {U"js10", "js10| |\u00B10.042 single"},
      {U"JS10", "JS10| |\u00B10.042 single"},
      {U"h7x", "h7x|0|-0.021"},
      {U"h7", "h7x|0|-0.021"},  // two characters: the row's start
      {U"H1000", "none"},
      {U"JS6", "none"},
      {U"js", "js6|+1|-1"},
      {U"H10/30", "none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(select(c.fitClass, 12.5, table)), c.shown) << toUtf8(c.fitClass);
  }
  // Two characters still take the first row that starts with them.
  EXPECT_EQ(shown(select(U"H1", 12.5, U"head\r\nH10/30/+0.084/0\r\n")), "H10|+0.084|0");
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
