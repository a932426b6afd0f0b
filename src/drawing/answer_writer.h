#pragma once

#include "base/text.h"
#include "drawing/leader_geometry.h"
#include "drawing/text_placement.h"
#include "input/exchange_reader.h"
#include "input/run_parameters.h"

namespace diadim {

// The answer in its fixed order, each record ended by CR LF, and one more CR LF
// at the end: 14 lines with a fit class, 10 without.
Text composeAnswer(const RunParameters& parameters, const DrawingContext& context,
                   const LeaderGeometry& leader, const TextPlacement& texts);

}  // namespace diadim
