/*
 * Checks the exact text of both record kinds, then that a number which is infinite or NaN fails
 * with overflow and names the record it was meant for. The failing cases run through both
 * formatters with the bad value moved from place to place.
 */
#include "drawing/record_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "expect_failure.h"

namespace diadim {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

TEST(RecordFormat, WritesTheNumbersAsTheHostReadsThem) {
  // The numbers cover both notations: 1e15 is written with an exponent, 0.0001 still as a plain
  // decimal.
  EXPECT_EQ(formatLineRecord(MessageId::shelfLineRecord, 10, -20.5, 1e15, 0.0001),
            U"10 -20.5 1E+15 0.0001");
  EXPECT_EQ(formatTextRecord(MessageId::classLabelRecord, 100, 52.5, 1090, U"H7"),
            U"ch 100 52.5 1090 0  \"H7");
}

TEST(RecordFormat, FailsNamingTheRecordWhenANumberIsBeyondTheRange) {
  const struct {
    double bad;
    bool lineRecord;
    const char* words;
  } cases[] = {
      {kInfinity, true, "the position of the shelf line is beyond the range of a number"},
      {-kInfinity, true, "the position of the shelf line"},
      {kNotANumber, true, "the position of the shelf line"},
      {kInfinity, false, "the position of the class label is beyond the range of a number"},
      {kNotANumber, false, "the position of the class label"},
  };
  for (const auto& c : cases) {
    // In every place of the record: x, y and the third number.
    for (int place = 0; place < 3; ++place) {
      const double x = place == 0 ? c.bad : 1;
      const double y = place == 1 ? c.bad : 1;
      // The third number is y2 in a line record and the host number in a text record. The other
      // places hold 1, so only the bad value can cause the failure.
      const double third = place == 2 ? c.bad : 1;
      EXPECT_TRUE(testing::failsWith(
          [&] {
            if (c.lineRecord) {
              formatLineRecord(MessageId::shelfLineRecord, x, y, 1, third);
            } else {
              formatTextRecord(MessageId::classLabelRecord, x, y, third, U"H7");
            }
          },
          FailureKind::overflow, c.words))
          << c.words << " at " << place;
    }
  }
}

}  // namespace
}  // namespace diadim
