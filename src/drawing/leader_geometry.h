#pragma once

#include "base/text.h"
#include "input/exchange_reader.h"
#include "input/run_parameters.h"

namespace diadim {

// The leader's line records: from the arrow tip, where the ray from the
// circle's centre through hp2 meets the circle, to hp2; and the two barbs of
// its open arrowhead from the tip, at the leader's direction less and plus the
// arrow's half angle.
struct LeaderGeometry {
  Text leaderLine;
  Text barbLine1;
  Text barbLine2;
};

// hp2 at the centre of the circle, or at the arrow tip, fails with "division
// by zero".
LeaderGeometry computeLeaderGeometry(const DrawingContext& context,
                                     const RunParameters& parameters);

}  // namespace diadim
