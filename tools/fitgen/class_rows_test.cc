/*
 * Compares the rows of classRows for real classes of the built-in standard tables, each row
 * written as text so that a whole table reads as a list. A row is code/upper size/upper
 * deviation/lower deviation in mm; one with a code and a size alone is a guard. The cases go from
 * plain and merged ranges to the guards below and above a class, the size limit, and
 * firstDefinedSize.
 */
#include "class_rows.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "row_text.h"

namespace diadim::fitgen {
namespace {

std::vector<std::string> rowsOf(const char* name, double maxSize) {
  std::vector<std::string> texts;
  for (const FitRow& row : classRows(standardTables(), parseClass(name), maxSize)) {
    texts.push_back(toUtf8(rowText(row)));
  }
  return texts;
}

using Rows = std::vector<std::string>;

TEST(ClassRows, OneRowPerRangeAscendingAndAClosingGuard) {
  // The fine steps at 14, 24 and 40 mm do not show, because h7 has the same limits on both sides
  // of each.
  EXPECT_EQ(rowsOf("h7", 50),
            (Rows{"h7/3/0/-0.010", "h7/6/0/-0.012", "h7/10/0/-0.015", "h7/18/0/-0.018",
                  "h7/30/0/-0.021", "h7/50/0/-0.025", "h7/1E+300"}));
}

// Intermediate steps give their own row only where the class changes inside a
// main step; ranges with equal limits make one row with the larger bound.
TEST(ClassRows, EqualAdjacentRangesMerged) {
  // s6 changes at 65, inside the step from 50 to 80, but not at 40, so 30 to 50 stays one row.
  EXPECT_EQ(rowsOf("s6", 80),
            (Rows{"s6/3/+0.020/+0.014", "s6/6/+0.027/+0.019", "s6/10/+0.032/+0.023",
                  "s6/18/+0.039/+0.028", "s6/30/+0.048/+0.035", "s6/50/+0.059/+0.043",
                  "s6/65/+0.072/+0.053", "s6/80/+0.078/+0.059", "s6/1E+300"}));
  EXPECT_EQ(rowsOf("x6", 18),
            (Rows{"x6/3/+0.026/+0.020", "x6/6/+0.036/+0.028", "x6/10/+0.043/+0.034",
                  "x6/14/+0.051/+0.040", "x6/18/+0.056/+0.045", "x6/1E+300"}));
  // IT1 is 1 um from 3 up to 10 mm, so h1 has one row for both main steps.
  EXPECT_EQ(rowsOf("h1", 10), (Rows{"h1/3/0/-0.0008", "h1/10/0/-0.001", "h1/1E+300"}));
}

TEST(ClassRows, GuardBelowTheSizeWhereAClassBegins) {
  // A 20 mm diameter selects t6/24 and stops there; without that guard it would take the
  // deviations of the row up to 30.
  EXPECT_EQ(rowsOf("t6", 40),
            (Rows{"t6/24", "t6/30/+0.054/+0.041", "t6/40/+0.064/+0.048", "t6/1E+300"}));
  EXPECT_EQ(rowsOf("V7", 18), (Rows{"V7/14", "V7/18/-0.032/-0.050", "V7/1E+300"}));
  EXPECT_EQ(rowsOf("y6", 24), (Rows{"y6/18", "y6/24/+0.076/+0.063", "y6/1E+300"}));
  EXPECT_EQ(rowsOf("b9", 3), (Rows{"b9/1", "b9/3/-0.140/-0.165", "b9/1E+300"}));
  EXPECT_EQ(rowsOf("N9", 6), (Rows{"N9/1", "N9/3/-0.004/-0.029", "N9/6/0/-0.030", "N9/1E+300"}));
  EXPECT_EQ(rowsOf("h14", 3), (Rows{"h14/1", "h14/3/0/-0.250", "h14/1E+300"}));
}

TEST(ClassRows, SizesBeyondTheClassLeftToTheClosingGuard) {
  EXPECT_EQ(rowsOf("j8", 3150), (Rows{"j8/3/+0.008/-0.006", "j8/1E+300"}));
  const Rows c9 = rowsOf("c9", 3150);
  // The last row is the closing guard, so the one before it is the largest range with limits.
  EXPECT_EQ(c9[c9.size() - 2], "c9/500/-0.480/-0.635");
  EXPECT_EQ(rowsOf("K1", 800), (Rows{"K1/500", "K1/630/0/-0.009", "K1/800/0/-0.010", "K1/1E+300"}));
}

TEST(ClassRows, MaxSizeEndsTheTableWithTheRangeThatHoldsIt) {
  // 25 lies in the range from 24 to 30, and the row keeps the bound 30 instead of being cut at 25.
  EXPECT_EQ(rowsOf("H7", 25), (Rows{"H7/3/+0.010/0", "H7/6/+0.012/0", "H7/10/+0.015/0",
                                    "H7/18/+0.018/0", "H7/30/+0.021/0", "H7/1E+300"}));
  EXPECT_EQ(rowsOf("H7", 30), rowsOf("H7", 25));
  // No rows at all, not a lone guard: callers rely on emptiness to tell that the class has no
  // value up to this size.
  EXPECT_TRUE(rowsOf("t6", 24).empty());
  EXPECT_TRUE(rowsOf("j9", 3150).empty());
}

TEST(ClassRows, FirstDefinedSize) {
  EXPECT_EQ(firstDefinedSize(standardTables(), parseClass("t6")), 24);
  EXPECT_EQ(firstDefinedSize(standardTables(), parseClass("b9")), 1);
  // 0 is a real answer, the range starting at 0, and differs from the missing value that J5 gives.
  EXPECT_EQ(firstDefinedSize(standardTables(), parseClass("h7")), 0);
  EXPECT_EQ(firstDefinedSize(standardTables(), parseClass("J5")), std::nullopt);
}

}  // namespace
}  // namespace diadim::fitgen
