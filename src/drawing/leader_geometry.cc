#include "drawing/leader_geometry.h"

#include <cmath>

#include "base/failure.h"
#include "drawing/record_format.h"
#include "values/checked_arithmetic.h"

namespace diadim {

namespace {

// The value of pi wherever degrees and radians meet; the answers the host
// has always received were computed with it.
constexpr double kPi = 3.1415926;

}  // namespace

LeaderGeometry computeLeaderGeometry(const DrawingContext& c, const RunParameters& p) {
  LeaderGeometry g;
  const double dx0 = c.hp2.x - c.circleX;
  const double dy0 = c.hp2.y - c.circleY;
  g.centreDistance = finite(std::sqrt(dx0 * dx0 + dy0 * dy0), {MessageId::distanceToHp2});
  if (g.centreDistance == 0) {
    fail(FailureKind::divisionByZero, {MessageId::hp2AtCentre}, {MessageId::hintHp2AtCentre});
  }
  g.leaderStartX =
      finite(c.circleX + (dx0 * c.circleRadius) / g.centreDistance, {MessageId::leaderStart});
  g.leaderStartY =
      finite(c.circleY + (dy0 * c.circleRadius) / g.centreDistance, {MessageId::leaderStart});

  const double dx = finite(c.hp2.x - g.leaderStartX, {MessageId::leaderLength});
  const double dy = finite(c.hp2.y - g.leaderStartY, {MessageId::leaderLength});
  if (dy != 0) {
    g.leaderAngle = 90 - (std::atan(divide(dx, dy, {MessageId::leaderDirection})) * 180) / kPi;
  } else if (dx > 0) {
    g.leaderAngle = 0;  // a horizontal leader toward the right
  } else if (dx < 0) {
    g.leaderAngle = 180;  // a horizontal leader toward the left
  } else {
    fail(FailureKind::divisionByZero, MessageId::hp2OnCircle);
  }
  g.leaderLine = formatLineRecord(g.leaderStartX, g.leaderStartY, c.hp2.x, c.hp2.y);

  const double length = finite(p.arrowLength * c.drawingScale, {MessageId::barbLength});
  const double angle1 =
      finite(((g.leaderAngle - p.arrowHalfAngle) * kPi) / 180, {MessageId::barbAngle});
  const double angle2 =
      finite(((g.leaderAngle + p.arrowHalfAngle) * kPi) / 180, {MessageId::barbAngle});
  g.barbOffset1Y = finite(length * std::sin(angle1), {MessageId::arrowBarbs});
  g.barbOffset1X = finite(length * std::cos(angle1), {MessageId::arrowBarbs});
  g.barbOffset2Y = finite(length * std::sin(angle2), {MessageId::arrowBarbs});
  g.barbOffset2X = finite(length * std::cos(angle2), {MessageId::arrowBarbs});

  g.barbSign = c.hp2.y < g.leaderStartY ? -1 : 1;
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
  g.barbLine1 =
      formatLineRecord(g.leaderStartX, g.leaderStartY, finite(end1X, {MessageId::arrowBarbs}),
                       finite(end1Y, {MessageId::arrowBarbs}));
  g.barbLine2 =
      formatLineRecord(g.leaderStartX, g.leaderStartY, finite(end2X, {MessageId::arrowBarbs}),
                       finite(end2Y, {MessageId::arrowBarbs}));
  return g;
}

}  // namespace diadim
