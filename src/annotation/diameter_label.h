#pragma once

#include "base/text.h"
#include "input/exchange_reader.h"
#include "input/run_parameters.h"

namespace diadim {

struct DiameterLabel {
  Text labelText;         // the finished diameter text
  double labelWidth = 0;  // paper units, without the extra text
};

// The diameter 2 x radius rounded to the label's decimals: the number the
// label shows, also the value a fit row's size bound is compared with.
double nominalDiameter(const RunParameters& parameters, const DrawingContext& context);

// The diameter text: mark, number and extra text, narrow or wide, and its width.
DiameterLabel composeDiameterLabel(const RunParameters& parameters, const DrawingContext& context);

}  // namespace diadim
