#pragma once

#include <optional>
#include <vector>

#include "annotation/diameter_label.h"
#include "annotation/fit_table.h"
#include "base/text.h"
#include "input/exchange_reader.h"
#include "input/run_parameters.h"

namespace diadim {

// What the class label and the deviation texts take on the shelf; 0 for what
// the fit does not show.
struct FitWidths {
  double classLabelWidth = 0;      // paper units, in the label's text metrics
  double toleranceBlockWidth = 0;  // drawing units: the class label and the deviations
};

// The widths of what the fit shows; `fitClass` is the token as given.
FitWidths measureFit(const DrawingContext& context, const Text& fitClass, const FitSelection& fit);

// The records on the shelf. Those of the fit are made only for what it shows;
// the others stay empty.
struct TextPlacement {
  Text shelfLine;
  Text labelRecord;
  Text classRecord;
  Text upperRecord;  // empty with a single deviation text
  Text lowerRecord;  // the lower deviation text, or the single one
  // The parentheses around the deviations or limit sizes: the text records
  // "(" and ")" around a single text, the line records of two tall arcs
  // around stacked ones; none without parentheses.
  std::vector<Text> parentheses;
};

// The shelf line from hp2 past hp4 and the texts on it, on the side of hp4
// away from the leader. hp4 straight above or below hp2 leaves the texts no
// side: the run fails with "invalid argument".
TextPlacement placeTexts(const DrawingContext& context, const RunParameters& parameters,
                         const DiameterLabel& label, const std::optional<FitSelection>& fit,
                         const FitWidths& widths);

}  // namespace diadim
