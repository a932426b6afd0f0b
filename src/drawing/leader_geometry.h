#pragma once

#include "base/text.h"
#include "input/exchange_reader.h"
#include "input/run_parameters.h"

namespace diadim {

struct LeaderGeometry {
  double centreDistance = 0;  // circle centre to hp2, drawing units
  double leaderStartX = 0;    // where the ray from the centre through hp2
  double leaderStartY = 0;    // meets the circle: the arrow tip
  double leaderAngle = 0;     // degrees, the leader's direction taken upward
  double barbOffset1X = 0;
  double barbOffset1Y = 0;
  double barbOffset2X = 0;
  double barbOffset2Y = 0;
  int barbSign = 1;  // -1 when hp2 lies below the start point
  Text leaderLine;
  Text barbLine1;  // at leaderAngle - arrowHalfAngle
  Text barbLine2;  // at leaderAngle + arrowHalfAngle
};

// The leader from the circle to hp2 and the two barbs of its open arrowhead.
// hp2 at the centre of the circle fails with "division by zero".
LeaderGeometry computeLeaderGeometry(const DrawingContext& context,
                                     const RunParameters& parameters);

}  // namespace diadim
