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

// The leader's direction in degrees, taken upward, from the tip to hp2.
double leaderAngle(double dx, double dy) {
  if (dy != 0) {
    return 90 - (std::atan(finite(dx / dy, {MessageId::leaderDirection})) * 180) / kPi;
  }
  if (dx > 0) {
    return 0;  // a horizontal leader toward the right
  }
  if (dx < 0) {
    return 180;  // a horizontal leader toward the left
  }
  fail(FailureKind::divisionByZero, MessageId::hp2OnCircle);
}

// A barb from the tip, `length` long at `degrees`; turned back when hp2 lies
// below the tip.
Text barbLine(Point tip, double length, double degrees, bool hp2BelowTip) {
  const double radians = (degrees * kPi) / 180;
  const double offsetX = length * std::cos(radians);
  const double offsetY = length * std::sin(radians);
  const Point end = hp2BelowTip ? Point{tip.x - offsetX, tip.y - offsetY}
                                : Point{tip.x + offsetX, tip.y + offsetY};
  return formatLineRecord(MessageId::arrowheadRecord, tip.x, tip.y, end.x, end.y);
}

}  // namespace

LeaderGeometry computeLeaderGeometry(const DrawingContext& context,
                                     const RunParameters& parameters) {
  // The distance, the leader's length and its direction are checked where
  // they are computed: a later step would hide their overflow (a start point
  // at the centre, a direction of 90 degrees). Every other number is checked
  // where it becomes a record.
  const double centreX = context.hp2.x - context.circleX;
  const double centreY = context.hp2.y - context.circleY;
  const double distance =
      finite(std::sqrt(centreX * centreX + centreY * centreY), {MessageId::distanceToHp2});
  if (distance == 0) {
    fail(FailureKind::divisionByZero, {MessageId::hp2AtCentre}, {MessageId::hintHp2AtCentre});
  }
  const Point tip{context.circleX + (centreX * context.circleRadius) / distance,
                  context.circleY + (centreY * context.circleRadius) / distance};
  LeaderGeometry leader;
  leader.leaderLine =
      formatLineRecord(MessageId::leaderLineRecord, tip.x, tip.y, context.hp2.x, context.hp2.y);
  const double angle = leaderAngle(finite(context.hp2.x - tip.x, {MessageId::leaderLength}),
                                   finite(context.hp2.y - tip.y, {MessageId::leaderLength}));
  const double length = parameters.arrowLength * context.drawingScale;
  const bool hp2BelowTip = context.hp2.y < tip.y;
  leader.barbLine1 = barbLine(tip, length, angle - parameters.arrowHalfAngle, hp2BelowTip);
  leader.barbLine2 = barbLine(tip, length, angle + parameters.arrowHalfAngle, hp2BelowTip);
  return leader;
}

}  // namespace diadim
