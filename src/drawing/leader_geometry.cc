#include "drawing/leader_geometry.h"

#include <cmath>

#include "drawing/record_format.h"
#include "platform/failure.h"
#include "values/checked_arithmetic.h"

namespace diadim {

namespace {

// The value of pi wherever degrees and radians meet; the answers the host
// has always received were computed with it.
constexpr double kPi = 3.1415926;

}  // namespace

LeaderGeometry computeLeaderGeometry(const DrawingContext& c, const RunParameters& p) {
  LeaderGeometry g;
  const double dx0 = c.hp2X - c.circleX;
  const double dy0 = c.hp2Y - c.circleY;
  g.centreDistance =
      finite(std::sqrt(dx0 * dx0 + dy0 * dy0), "the distance from the circle to hp2");
  if (g.centreDistance == 0) {
    fail(FailureKind::divisionByZero,
         "the leader has no direction: hp2 lies exactly at the centre of the circle");
  }
  g.leaderStartX = finite(c.circleX + (dx0 * c.circleRadius) / g.centreDistance,
                          "the start point of the leader");
  g.leaderStartY = finite(c.circleY + (dy0 * c.circleRadius) / g.centreDistance,
                          "the start point of the leader");

  const double dx = finite(c.hp2X - g.leaderStartX, "the length of the leader");
  const double dy = finite(c.hp2Y - g.leaderStartY, "the length of the leader");
  if (dy != 0) {
    g.leaderAngle = 90 - (std::atan(divide(dx, dy, "the direction of the leader")) * 180) / kPi;
  } else if (dx > 0) {
    g.leaderAngle = 0;  // a horizontal leader toward the right
  } else if (dx < 0) {
    g.leaderAngle = 180;  // a horizontal leader toward the left
  } else {
    fail(FailureKind::divisionByZero,
         "the leader has no length: hp2 lies on the circle at the leader's start point");
  }
  g.leaderLine = formatLineRecord(g.leaderStartX, g.leaderStartY, c.hp2X, c.hp2Y);

  const double length = finite(p.arrowLength * c.drawingScale, "the length of the arrow barbs");
  const double angle1 = finite(((g.leaderAngle - p.arrowHalfAngle) * kPi) / 180, "the barb angle");
  const double angle2 = finite(((g.leaderAngle + p.arrowHalfAngle) * kPi) / 180, "the barb angle");
  g.barbOffset1Y = finite(length * std::sin(angle1), "the arrow barbs");
  g.barbOffset1X = finite(length * std::cos(angle1), "the arrow barbs");
  g.barbOffset2Y = finite(length * std::sin(angle2), "the arrow barbs");
  g.barbOffset2X = finite(length * std::cos(angle2), "the arrow barbs");

  g.barbSign = c.hp2Y < g.leaderStartY ? -1 : 1;
  double end1X, end1Y, end2X, end2Y;
  if (g.barbSign < 0) {
    end1X = g.leaderStartX - g.barbOffset1X;
    end1Y = g.leaderStartY - g.barbOffset1Y;
    end2X = g.leaderStartX - g.barbOffset2X;
    end2Y = g.leaderStartY - g.barbOffset2Y;
  } else {
    end1X = g.leaderStartX + g.barbOffset1X;
    end1Y = g.leaderStartY + g.barbOffset1Y;
    end2X = g.leaderStartX + g.barbOffset2X;
    end2Y = g.leaderStartY + g.barbOffset2Y;
  }
  g.barbLine1 = formatLineRecord(g.leaderStartX, g.leaderStartY, finite(end1X, "the arrow barbs"),
                                 finite(end1Y, "the arrow barbs"));
  g.barbLine2 = formatLineRecord(g.leaderStartX, g.leaderStartY, finite(end2X, "the arrow barbs"),
                                 finite(end2Y, "the arrow barbs"));
  return g;
}

}  // namespace diadim
