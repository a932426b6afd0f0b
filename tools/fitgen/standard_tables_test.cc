/*
 * Checks the CSV reader on small literal inputs, and the standard tables by how their cells relate
 * to each other, with a few cells given as literals. Amounts are whole numbers of hundredths of a
 * micrometre, while size bounds are in millimetres. Fine ranges, main steps and grades serve as
 * plain indices, so these tests also fix the order of the tables.
 */
#include "standard_tables.h"

#include <gtest/gtest.h>

#include "csv_reading.h"

namespace diadim::fitgen {
namespace {

// Two decimals are the finest an amount can hold: "1.5" becomes 150, while "1.234" is refused
// rather than rounded. A decimal comma and a point without digits after it are refused too.
TEST(CsvReading, AmountsInHundredthsOfAMicrometre) {
  EXPECT_EQ(parseAmount("-270"), -27000);
  EXPECT_EQ(parseAmount("1.5"), 150);
  EXPECT_EQ(parseAmount("0.8"), 80);
  EXPECT_EQ(parseAmount("+12"), 1200);
  EXPECT_EQ(parseAmount("0"), 0);
  for (const char* bad : {"", "-", "1.", "1.234", "1,5", "x"}) {
    EXPECT_THROW(parseAmount(bad), TableFault) << bad;
  }
}

// The blank line yields no record, so "3," is record 1, and its trailing comma yields an empty
// second field.
TEST(CsvReading, HeaderRecordsAndLineEnds) {
  const CsvText csv = readCsv("a,b\r\n1,2\r\n\r\n3,\n");
  EXPECT_EQ(csv.header, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(csv.records.size(), 2u);
  EXPECT_EQ(csv.records[1], (std::vector<std::string>{"3", ""}));
}

const StandardTables& tables() {
  return standardTables();
}

TEST(StandardTables, FineRangesCoverEverySizeWithoutGap) {
  const auto& fine = tables().fineRanges;
  ASSERT_EQ(fine.size(), 41u);
  EXPECT_EQ(fine.front(), (SizeRange{0, 3}));
  EXPECT_EQ(fine[4], (SizeRange{14, 18}));
  EXPECT_EQ(fine.back(), (SizeRange{2800, 3150}));
  for (std::size_t i = 1; i < fine.size(); ++i) {
    EXPECT_EQ(fine[i - 1].upTo, fine[i].over);
  }
  EXPECT_EQ(tables().mainSteps.size(), 21u);
  // mainStepOf leads from a fine range to the main step around it: fine range 6 begins at 24 mm
  // and lies in 18 to 30.
  EXPECT_EQ(tables().mainSteps[tables().mainStepOf[6]], (SizeRange{18, 30}));
}

// Two properties that every cell of the published IT table has; a mistyped
// cell breaks one of them.
TEST(StandardTables, ToleranceGradesFollowTheirSeries) {
  const auto& t = tables();
  for (std::size_t step = 0; step < t.mainSteps.size(); ++step) {
    const PerGrade& it = t.tolerances[step];
    for (std::size_t grade = 12; grade <= 18; ++grade) {
      // Five grades up is a factor of ten, and it chains: IT17 is compared with IT12, itself
      // compared with IT7.
      EXPECT_EQ(*it[grade], 10 * *it[grade - 5]) << "IT" << grade << " step " << step;
    }
    if (step != 1) {
      EXPECT_EQ(*it[11], 10 * *it[6]) << "IT11 step " << step;
    }
    for (std::size_t grade = 2; grade < 11; ++grade) {
      EXPECT_LT(*it[grade - 1], *it[grade]);
    }
    // Taken from the upper bound, so the step that ends at 500 mm still has IT0 and the deltas.
    const bool upTo500 = t.mainSteps[step].upTo <= 500;
    EXPECT_EQ(it[0].has_value(), upTo500) << "IT0 step " << step;
    for (std::size_t grade = 3; grade <= 8; ++grade) {
      const auto delta = t.delta[step][grade];
      ASSERT_EQ(delta.has_value(), upTo500) << "delta IT" << grade << " step " << step;
      if (delta) {
        EXPECT_EQ(*delta, step == 0 ? 0 : *it[grade] - *it[grade - 1])
            << "delta IT" << grade << " step " << step;
      }
    }
  }
  EXPECT_EQ(t.tolerances[1][11], 7500);  // 3-6 mm: 75, the one exception
}

TEST(StandardTables, LettersTabulateTheLimitNearestTheZeroLine) {
  const auto& columns = tables().shaftColumns;
  for (const char* upper : {"a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g", "h"}) {
    // Stops the test here, since at() would throw for a missing letter.
    ASSERT_TRUE(columns.count(upper)) << upper;
    EXPECT_TRUE(columns.at(upper).upperTabulated) << upper;
  }
  for (const char* lower : {"j5j6", "j7", "j8", "k", "m", "n", "p", "r", "s", "t", "u", "v", "x",
                            "y", "z", "za", "zb", "zc"}) {
    ASSERT_TRUE(columns.count(lower)) << lower;
    EXPECT_FALSE(columns.at(lower).upperTabulated) << lower;
  }
  EXPECT_EQ(*columns.at("k").values[5], 200);  // 18-24 mm: +2
  EXPECT_EQ(*columns.at("k").values[40], 0);   // above 500 mm k is 0
  EXPECT_FALSE(columns.at("t").values[5]);     // t begins over 24 mm
  EXPECT_TRUE(columns.at("t").values[6]);
  EXPECT_EQ(*tables().jUpper[4][7], 1200);  // J7 18-30: +12
  EXPECT_FALSE(tables().jUpper[13][7]);     // no J holes above 500 mm
}

}  // namespace
}  // namespace diadim::fitgen
