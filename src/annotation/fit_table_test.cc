#include "annotation/fit_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "expect_failure.h"
#include "platform/program_folder.h"
#include "platform/system_path.h"
#include "table_holds_class.h"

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
    U"g6/30/-0.007/-0.020\r\n"
    U"k6x/30/+0.015/+0.002\r\n"
    U"t6/24\r\n"
    U"t6/30/+0.054/+0.041\r\n"
    U"h\r\n"
    U"4j/30/+0.004/-0.002\r\n"
    U"n6/-1/neg/neg\r\n"
    U"n6/30/+0.028/+0.015\r\n";

FitSelection select(const Text& fitClass, double radius, const Text& table = kTable,
                    double decimals = 0) {
  RunParameters p;
  p.labelDecimals = decimals;
  DrawingContext c;
  c.circleRadius = radius;
  NominalDiameter diameter(p, c);
  return selectFit({fitClass, toleranceFormOf(fitClass), {encodeArgument(U"fits.txt")}},
                   readFitTable(table), diameter);
}

// The selected row's label and deviation texts.
std::string shown(const FitSelection& s) {
  const Text label = s.classLabel.value_or(U"(none)");
  if (!s.deviations) {
    return toUtf8(label);
  }
  return toUtf8(label + U"|" + s.deviations->upper + U"|" + s.deviations->lower) +
         (s.deviations->single ? " single" : "");
}

// The failure of a lookup: its kind, its detail and its hint, in the language.
std::string failureOf(const std::function<void()>& lookup, Language language = Language::english) {
  try {
    lookup();
  } catch (const Failure& failure) {
    return std::string(kindName(failure.kind)) + ": " + detailText(failure, language) + " / " +
           messageText(hintOf(failure), language);
  }
  return "no failure";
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
      {U"4j", 12.5, 0, "4j|+0.004|-0.002"},   // no shorthand but for the ten codes
      {U"n6", 12.5, 0, "n6|+0.028|+0.015"},   // a negative bound never passes
      {U"6j", 12.5, 0, "js6| |\u00B10.0065 single"},
      {U"5J", 12.5, 0, "JS5|+1|-1"},
      {U"g6", 12.5, 0, "g6|-0.007|-0.020"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(select(c.fitClass, c.radius, kTable, c.decimals)), c.shown)
        << toUtf8(c.fitClass) << " " << c.radius;
  }
}

// With a fit class, a table without a row for it stops the run where the scan
// ends, naming the table, the class and the circle's diameter.
TEST(SelectFit, NoRowOfTheClassFailsWhereTheScanEnds) {
  const std::string check =
      " / Check the class given as token 14: upper and lower case differ (H7 is a hole, h7 a "
      "shaft).";
  const std::string notInTable = check +
                                 " The tables that come with diadim hold \"H6\" in \"fits.txt\": "
                                 "copy the one you need into the exchange file's folder and name "
                                 "it as token 15.";
  const std::string h7NotInTable = check +
                                   " The tables that come with diadim hold \"h7\" in "
                                   "\"fits.txt\": copy the one you need into the exchange file's "
                                   "folder and name it as token 15.";
  const std::string notCovered =
      " / Choose a class that the fit table holds at this diameter, or name another table as token "
      "15.";
  const struct {
    const char* name;
    const char32_t* fitClass;
    double radius;
    const char32_t* table;
    std::string failure;
  } cases[] = {
      {"a class the table lacks", U"H6", 5, kTable.c_str(),
       "subscript out of range: the fit table \"fits.txt\" has no row of class \"H6\" (diameter 10 "
       "mm)" +
           notInTable},
      {"a longer class the table lacks", U"h7x", 5, kTable.c_str(),
       "subscript out of range: the fit table \"fits.txt\" has no row of class \"h7x\" (diameter "
       "10 mm)" +
           check + " \"h7x\" is in none of the tables that come with diadim."},
      {"beyond the class's last row", U"h7", 30, kTable.c_str(),
       "subscript out of range: the fit table \"fits.txt\" gives class \"h7\" up to diameter 50 "
       "mm, not at diameter 60 mm / fitgen makes a table that reaches diameter 60 mm: in a "
       "command prompt in the exchange file's folder, run \"" +
           toUtf8(fitgenProgram()) +
           " --max-size 60 -o fits-h7.txt h7\", then name \"fits-h7.txt\" as token 15. Or write "
           "the deviations in token 14 as numbers, such as +0.1/-0.05."},
      {"rows of the class cut short", U"h7", 30, U"head\r\nh7/20/0\r\n",
       "subscript out of range: the fit table \"fits.txt\" has no row of class \"h7\" for diameter "
       "60 mm" +
           notCovered},
      {"the circle's diameter as it is, not rounded", U"H6", 5.0625, kTable.c_str(),
       "subscript out of range: the fit table \"fits.txt\" has no row of class \"H6\" (diameter "
       "10.125 mm)" +
           notInTable},
      {"an empty table", U"h7", 5, U"",
       "subscript out of range: the fit table \"fits.txt\" has no row of class \"h7\" (diameter 10 "
       "mm)" +
           h7NotInTable},
      {"a heading that is no row, never examined", U"h7", 5, U"h7/99/upper/lower\r\n",
       "subscript out of range: the fit table \"fits.txt\" has no row of class \"h7\" (diameter 10 "
       "mm)" +
           h7NotInTable},
      {"an empty token 14", U"", 5, kTable.c_str(),
       "subscript out of range: the fit table \"fits.txt\" has no row of class \"\" (diameter 10 "
       "mm) / Token 14 is empty: give a fit class such as H7 or h7, or z for a dimension without "
       "one."},
      {"an empty token 14 and an empty row", U"", 5, U"head\r\n\r\nh7/30/0/-1\r\n",
       "subscript out of range: fit table line 2 \"\" has no field 1 / Check the command line, the "
       "exchange file or the fit table at the place named above."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureOf([&] { select(c.fitClass, c.radius, c.table); }), c.failure) << c.name;
  }
  // Nothing that could fail is computed for the message: the label's rounding
  // with its decimals of -1 is never asked for when no row of the class is met.
  EXPECT_EQ(failureOf([] { select(U"H6", 5, kTable, -1); }),
            "subscript out of range: the fit table \"fits.txt\" has no row of class \"H6\" "
            "(diameter 10 mm)" +
                notInTable);
  EXPECT_EQ(
      failureOf([] { select(U"H10", 12.5, U""); }, Language::japanese),
      "subscript out of range: はめあい表「fits.txt」に公差クラス「H10」の行がありません（直径 25 "
      "mm） / トークン 14 に指定した公差クラスを確認してください。大文字と小文字は区別されます（H7 "
      "は穴、h7 は軸）。「H10」は diadim "
      "に付属のはめあい表「fits-coarse.txt」にあります。使うはめあ"
      "い表を交換ファイルのフォルダーにコピーし、トークン 15 で指定してください。");
}

TEST(HoldsClass, SomeDiameterSelectsARowOfTheClassWithDeviations) {
  const struct {
    const char32_t* fitClass;
    const char32_t* table;
    bool holds;
  } cases[] = {
      {U"h7", kTable.c_str(), true},
      {U"t6", kTable.c_str(), true},  // above the guard's 24
      {U"js6", kTable.c_str(), true},
      {U"H6", kTable.c_str(), false},
      {U"h", kTable.c_str(), false},  // its row has no size bound
      {U"H1", U"head\r\nH1/1E+300\r\nH10/30/+0.084/0\r\n", false},
      {U"H10", U"head\r\nH1/1E+300\r\nH10/30/+0.084/0\r\n", true},
      {U"h7", U"h7/30/up/down\r\n", false},  // the heading is never examined
      {U"h7", U"head\r\nh7/x/0/-1\r\nh7/30/0/-1\r\n", false},
      {U"h7", U"head\r\nh7/30/0\r\nh7/20/0/-1\r\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::tableHoldsClass(readFitTable(c.table), c.fitClass), c.holds)
        << toUtf8(c.fitClass) << " in " << toUtf8(c.table);
  }
}

TEST(SelectFit, FailsOnAMatchingRowItCannotRead) {
  EXPECT_TRUE(failsWith([] { select(U"h", 5); }, FailureKind::subscriptOutOfRange,
                        "fit table line 12 \"h\" has no field 1"));
  // A bad size bound fails even when a later row would have been selected.
  EXPECT_TRUE(failsWith([] { select(U"h7", 5, U"head\r\nh7/abc/0/0\r\nh7/18/0/-0.018\r\n"); },
                        FailureKind::typeMismatch, "the size bound of fit table line 2"));
  // The line as an editor counts it: lone line ends and a row cut at a comma
  // are lines as they stand.
  EXPECT_TRUE(failsWith([] { select(U"h7", 5, U"head\n\rx,h7/abc/0/0\r\n"); },
                        FailureKind::typeMismatch, "the size bound of fit table line 3"));
  EXPECT_EQ(shown(select(U"t6", 13)), "t6|+0.054|+0.041");
  // The diameter is asked for once the first row of the class has given its
  // size bound, and only then.
  EXPECT_TRUE(failsWith([] { select(U"h7", 5, U"head\r\nh7/abc/0/0\r\n", -1); },
                        FailureKind::typeMismatch, "the size bound of fit table line 2"));
  EXPECT_TRUE(failsWith([] { select(U"h7", 5, U"head\r\nh7/18/0/0\r\n", -1); },
                        FailureKind::invalidArgument));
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
    EXPECT_EQ(failureOf([&] { select(c.fitClass, 12.5, table); }) == "no failure"
                  ? shown(select(c.fitClass, 12.5, table))
                  : "none",
              c.shown)
        << toUtf8(c.fitClass);
  }
  // Two characters still take the first row that starts with them.
  EXPECT_EQ(shown(select(U"H1", 12.5, U"head\r\nH10/30/+0.084/0\r\n")), "H10|+0.084|0");
}

TEST(SelectFit, LongClassFailsOnAMatchingRowItCannotRead) {
  EXPECT_TRUE(failsWith([] { select(U"H10", 5, U"head\r\nH10\r\nH10/30/+0.084/0\r\n"); },
                        FailureKind::subscriptOutOfRange,
                        "fit table line 2 \"H10\" has no field 1"));
  EXPECT_TRUE(failsWith([] { select(U"js6", 5, U"head\r\n6j/x/ /1\r\n"); },
                        FailureKind::typeMismatch, "the size bound of fit table line 2"));
}

// A selected row without deviations stops the run. A guard row, code/size
// bound, ends a class's sizes: the message gives the sizes the class has,
// never the guard's text; a row cut short is named, to be completed.
TEST(SelectFit, ARowWithoutDeviationsSaysWhichSizesTheClassHas) {
  const Text guarded =
      U"code/size bound/upper/lower\r\n"
      U"h7/18/0/-0.018\r\n"
      U"h7/30/0/-0.021\r\n"
      U"h7/1E+300\r\n"
      U"q9/30/0/-0.1\r\n"
      U"H1/1E+300\r\n"
      U"H10/30/+0.084/0\r\n"
      U"H11/30/+0.130\r\n";
  const std::string notCovered =
      " / Choose a class that the fit table holds at this diameter, or name another table as token "
      "15.";
  const struct {
    const char32_t* fitClass;
    double radius;
    const Text& table;
    std::string failure;
  } cases[] = {
      {U"h7", 300, guarded,
       "subscript out of range: the fit table \"fits.txt\" gives class \"h7\" up to diameter 30 "
       "mm, not at diameter 600 mm / fitgen makes a table that reaches diameter 600 mm: in a "
       "command prompt in the exchange file's folder, run \"" +
           toUtf8(fitgenProgram()) +
           " --max-size 600 -o fits-h7.txt h7\", then name \"fits-h7.txt\" as token 15. Or write "
           "the deviations in token 14 as numbers, such as +0.1/-0.05."},
      // A class of the user's own, which fitgen does not know.
      {U"q9", 300, guarded,
       "subscript out of range: the fit table \"fits.txt\" gives class \"q9\" up to diameter 30 "
       "mm, not at diameter 600 mm" +
           notCovered},
      {U"t6", 5, kTable,
       "subscript out of range: the fit table \"fits.txt\" gives class \"t6\" only above diameter "
       "24 mm, not at diameter 10 mm" +
           notCovered},
      // The guard that keeps H1 from the rows of H10: the table lacks H1.
      {U"H1", 5, guarded,
       "subscript out of range: the fit table \"fits.txt\" has no row of class \"H1\" (diameter 10 "
       "mm) / No table that comes with diadim holds \"H1\"; fitgen makes one. In a command prompt "
       "in the exchange file's folder, run \"" +
           toUtf8(fitgenProgram()) +
           " -o fits-H1.txt H1\", then name \"fits-H1.txt\" as token 15."},
      {U"H11", 5, guarded,
       "subscript out of range: fit table line 8 \"H11/30/+0.130\", the row for class \"H11\" at "
       "diameter 10 mm, lacks its upper or lower deviation / Complete the row named above in the "
       "fit table: code/size bound/upper/lower."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureOf([&] { select(c.fitClass, c.radius, c.table); }), c.failure)
        << toUtf8(c.fitClass);
  }
  EXPECT_EQ(
      failureOf([&] { select(U"h7", 300, guarded); }, Language::japanese),
      "subscript out of range: はめあい表「fits.txt」の公差クラス「h7」は直径 30 mm までで、直径 "
      "600 mm には対応していません / fitgen で直径 600 mm までの表を作れます。交換ファイルのフォル"
      "ダーでコマンドプロンプトを開いて「" +
          toUtf8(fitgenProgram()) +
          " --max-size 600 -o fits-h7.txt h7」を実行し、トークン 15 に「fits-h7.txt」を指定して"
          "ください。または、トークン 14 に +0.1/-0.05 のように許容差を数値で書いてください。");
}

TEST(ReadFitTable, RowsAreViewsOfTheOneDecodedText) {
  FitRows table = readFitTable(kTable);
  ASSERT_EQ(table.rows.size(), 15u);
  EXPECT_EQ(table.rows[1], U"h7/18/0/-0.018");
  EXPECT_EQ(table.rows[11], U"h");
  // Moved, the rows stay right; a text too short for a place of its own too.
  const FitRows moved = std::move(table);
  EXPECT_EQ(moved.rows[14], U"n6/30/+0.028/+0.015");
  FitRows small = readFitTable(U"a\nb");
  const FitRows smallMoved = std::move(small);
  EXPECT_EQ(smallMoved.rows[1], U"b");
}

TEST(ReadFitTable, HoldsAtMost1001Rows) {
  Text rows = U"heading\r\n";
  for (int i = 1; i < 1001; ++i) {
    rows += U"x/1/2/3\r\n";
  }
  EXPECT_EQ(readFitTable(rows).rows.size(), 1001u);
  EXPECT_TRUE(failsWith([&] { readFitTable(rows + U"y\r\n"); }, FailureKind::subscriptOutOfRange,
                        "more than 1001 rows"));
}

// A table saved from a spreadsheet, or begun without its heading, would be
// read as other rows than it shows: it fails before any lookup.
TEST(ReadFitTable, IsReadOnlyWithSlashesBetweenItsFieldsAndUnderAHeading) {
  Text csv = U"code,size,upper,lower\r\n";
  for (int i = 0; i < 400; ++i) {
    csv += U"h7,30,0,-0.021\r\n";  // four fields a row: beyond the 1001 rows a table holds
  }
  const struct {
    Text table;
    FailureKind kind;
    const char* words;
  } cases[] = {
      {csv, FailureKind::typeMismatch,
       "fit table line 2 \"h7,30,0,-0.021\" has its fields separated by commas"},
      {U"code/size/upper/lower\nh7\t30\t0\t-0.021\n", FailureKind::typeMismatch,
       "line 2 \"h7\\x0930\\x090\\x09-0.021\" has its fields separated by tabs"},
      {U"h7/3/0/-0.010\r\nh7/6/0/-0.012\r\n", FailureKind::typeMismatch,
       "the fit table has no heading: fit table line 1 \"h7/3/0/-0.010\" reads as a row"},
      {U"6j/3/ /\u00B10.002\r\n", FailureKind::typeMismatch, "has no heading"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(failsWith([&] { readFitTable(c.table); }, c.kind, c.words)) << c.words;
  }
  // A heading may hold commas and tabs, and a row a comma beside its slashes.
  for (const char32_t* table :
       {U"code, size\tupper\r\nh7/3/0/-0.010\r\n", U"code/size/upper/lower\r\nh7/3/0/-0.010,\r\n",
        U"H7/g6 fits\r\nh7/3/0/-0.010\r\n"}) {
    EXPECT_NO_THROW(readFitTable(table)) << toUtf8(table);
  }
}

// A typing slip in a selected row's deviation (the letter O for 0) would be
// drawn as it stands: it fails, naming the table, the line and the text.
TEST(SelectFit, ASelectedRowsDeviationsAreNumbers) {
  const Text table =
      U"head\r\nh7/3/0/-0.O10\r\nh7/6/+O.1/-0.012\r\ng6/3/  /-0.008\r\n"
      U"6j/3/ /+-0.002\r\n5j/3/ /\u00B10.0O2\r\nk6/3/+6um/0\r\n"
      U"js7/3/ /0.005\r\n";
  const struct {
    const char32_t* fitClass;
    double radius;
    const char* words;  // none: the row is drawn
  } cases[] = {
      {U"h7", 1,
       "fit table line 2 \"h7/3/0/-0.O10\" in \"fits.txt\" has the deviation "
       "\"-0.O10\", which is no number"},
      {U"h7", 2, "line 3 \"h7/6/+O.1/-0.012\" in \"fits.txt\" has the deviation \"+O.1\""},
      {U"g6", 1, "has the deviation \"  \""},  // two blanks are no single text
      {U"5j", 1, "has the deviation \"\u00B10.0O2\""},
      {U"k6", 1, "has the deviation \"+6um\""},
      {U"6j", 1, nullptr},  // a single text, typed with +-
      {U"js7", 1, nullptr},
  };
  for (const auto& c : cases) {
    if (c.words) {
      EXPECT_TRUE(failsWith([&] { select(c.fitClass, c.radius, table); }, FailureKind::typeMismatch,
                            c.words))
          << toUtf8(c.fitClass);
    } else {
      EXPECT_NO_THROW(select(c.fitClass, c.radius, table)) << toUtf8(c.fitClass);
    }
  }
}

}  // namespace
}  // namespace diadim
