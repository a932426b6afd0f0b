#pragma once

#include "annotation/diameter_label.h"
#include "annotation/fit_table.h"
#include "base/text.h"
#include "input/exchange_reader.h"
#include "input/run_parameters.h"

namespace diadim {

enum class TextSide { right, left, none };

struct TextPlacement {
  TextSide textSide = TextSide::none;
  Text shelfLine;
  Text labelRecord;
  Text classRecord;
  Text upperRecord;  // empty with a single deviation text
  Text lowerRecord;  // the lower deviation text, or the single one
};

// The shelf line from hp2 past hp4 and the texts on it, on the side of hp4
// away from the leader. hp2 and hp4 at the same x: nothing is placed.
TextPlacement placeTexts(const DrawingContext& context, const RunParameters& parameters,
                         const DiameterLabel& label, const FitSelection& fit);

}  // namespace diadim
