/*
 * Checks computeLeaderGeometry in two ways: the positions of the line ends, read back from the
 * records and compared within a tolerance, and the exact record text where the digits themselves
 * matter. leader() builds the input for one circle and hp2, lineOf() turns a record back into
 * points, and expectBarbs() compares the tip and both barb ends. The last tests cover input from
 * which no leader can be computed.
 */
#include "drawing/leader_geometry.h"

#include <gtest/gtest.h>

#include "expect_failure.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim {
namespace {

struct Circle {
  double x, y, radius;
};

// The scale lengthens only the barbs, to 3 x scale; the circle and hp2 are already in drawing
// units.
LeaderGeometry leader(Circle circle, double hp2X, double hp2Y, double scale = 1) {
  DrawingContext c;
  c.circleX = circle.x;
  c.circleY = circle.y;
  c.circleRadius = circle.radius;
  c.hp2.x = hp2X;
  c.hp2.y = hp2Y;
  c.drawingScale = scale;
  RunParameters p;
  p.arrowLength = 3;
  p.arrowHalfAngle = 15;
  return computeLeaderGeometry(c, p);
}

// A line record's two ends, read back as the host reads them.
struct Line {
  Point start, end;
};

// A wrong count of numbers is reported without stopping the test, so a missing number reads as 0
// instead of being indexed past the end.
Line lineOf(const Text& record) {
  const Fields numbers = splitText(record, U" ");
  EXPECT_EQ(numbers.size(), 4u) << toUtf8(record);
  const auto number = [&](std::size_t i) {
    return i < numbers.size() ? toNumber(numbers[i], testing::kSomeValue) : 0;
  };
  return {{number(0), number(1)}, {number(2), number(3)}};
}

// The order of the ends matters: end1 belongs to the leader's angle less 15 degrees, end2 to the
// angle plus 15.
void expectBarbs(const LeaderGeometry& g, Point start, Point end1, Point end2) {
  constexpr double kReading = 5e-4;  // the figures below are rounded to three decimals
  const auto expectAt = [&](Point p, Point expected) {
    EXPECT_NEAR(p.x, expected.x, kReading);
    EXPECT_NEAR(p.y, expected.y, kReading);
  };
  const Line barb1 = lineOf(g.barbLine1);
  const Line barb2 = lineOf(g.barbLine2);
  expectAt(lineOf(g.leaderLine).start, start);  // the leader runs from the tip to hp2
  expectAt(barb1.start, start);
  expectAt(barb1.end, end1);
  expectAt(barb2.start, start);
  expectAt(barb2.end, end2);
}

TEST(LeaderGeometry, PutsTheArrowTipOnTheCircleAndTheBarbsTowardHp2) {
  // In the first case hp2 is 14.142 from the centre, so the tip is 10 x 5 / 14.142 = 3.536 on both
  // axes. The leader rises at 45 degrees, which puts the barbs at 30 and 60: the first ends at
  // 3.536 + 3 cos 30 = 6.134 and 3.536 + 3 sin 30 = 5.036. With hp2 below the tip both offsets are
  // subtracted instead, as for hp2 inside the circle.
  const struct {
    Circle circle;
    Point hp2;
    double scale;
    Point start, end1, end2;
  } cases[] = {
      {{0, 0, 5}, {10, 10}, 1, {3.536, 3.536}, {6.134, 5.036}, {5.036, 6.134}},
      {{0, 0, 5}, {10, -10}, 1, {3.536, -3.536}, {5.036, -6.134}, {6.134, -5.036}},
      {{0, 0, 5}, {0, 20}, 1, {0, 5}, {0.776, 7.898}, {-0.776, 7.898}},
      {{0, 0, 5}, {0, -20}, 1, {0, -5}, {-0.776, -7.898}, {0.776, -7.898}},
      {{0, 0, 10}, {3, 4}, 1, {6, 8}, {3.640, 6.148}, {4.882, 5.216}},  // hp2 inside
      {{0, 0, 5}, {-10, 10}, 2, {-3.536, 3.536}, {-6.536, 8.732}, {-8.732, 6.536}},
      // Horizontal leaders, toward the right and toward the left.
      {{0, 0, 5}, {10, 0}, 1, {5, 0}, {7.898, -0.776}, {7.898, 0.776}},
      {{0, 0, 5}, {-10, 0}, 1, {-5, 0}, {-7.898, 0.776}, {-7.898, -0.776}},
      {{100, 50, 12.5}, {115, 50}, 1, {112.5, 50}, {115.398, 49.224}, {115.398, 50.776}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hp2 (" << c.hp2.x << ", " << c.hp2.y << ")");
    expectBarbs(leader(c.circle, c.hp2.x, c.hp2.y, c.scale), c.start, c.end1, c.end2);
  }
}

TEST(LeaderGeometry, KeepsTheHostsConstantForPi) {
  // 3.1415926 instead of pi puts 45 degrees about 7.7e-7 below 45, which the
  // barbs' ends show from their eighth digit on; with pi they would lie
  // symmetric, at 6.13361011728605 and 5.03553390593274.
  const LeaderGeometry g = leader({0, 0, 5}, 10, 10);
  // Compared as text, since the tolerance of expectBarbs would hide a difference of about 4e-8.
  EXPECT_EQ(g.barbLine1, U"3.53553390593274 3.53553390593274 6.13361015077967 5.03553384792008");
  EXPECT_EQ(g.barbLine2, U"3.53553390593274 3.53553390593274 5.03553398715045 6.13361007039498");
}

TEST(LeaderGeometry, WritesTheLineRecords) {
  const LeaderGeometry up = leader({0, 0, 5}, 0, 20);
  EXPECT_EQ(up.leaderLine, U"0 5 0 20");
  EXPECT_EQ(up.barbLine1.substr(0, 4), U"0 5 ");
  // A scale of 0 gives barbs of length 0: both records are still written, with their two ends on
  // the tip.
  const LeaderGeometry noBarbs = leader({0, 0, 5}, 0, 20, 0);
  EXPECT_EQ(noBarbs.barbLine1, U"0 5 0 5");
  EXPECT_EQ(noBarbs.barbLine2, U"0 5 0 5");
}

TEST(LeaderGeometry, FailsWhenTheLeaderHasNoDirection) {
  EXPECT_TRUE(testing::failsWith(
      [] {
        leader({0, 0, 5}, 0, 0);
      },
      FailureKind::divisionByZero, "hp2 lies exactly at the centre of the circle"));
  // Here the distance to the centre is 5, so the tip is computed, but it falls on hp2 itself; the
  // failure comes only from leaderAngle, with dx and dy both 0.
  EXPECT_TRUE(testing::failsWith(
      [] {
        leader({0, 0, 5}, 5, 0);
      },
      FailureKind::divisionByZero, "the leader has no length"));
}

TEST(LeaderGeometry, FailsWithOverflowBeyondTheRangeOfANumber) {
  // The square of 1e200 is beyond a double, so the distance is infinite and is refused before the
  // tip is divided by it.
  EXPECT_TRUE(testing::failsWith([] { leader({0, 0, 5}, 1e200, 1e200); }, FailureKind::overflow));
}

}  // namespace
}  // namespace diadim
