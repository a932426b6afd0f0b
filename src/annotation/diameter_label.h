#pragma once

#include <optional>

#include "base/text.h"
#include "input/exchange_reader.h"
#include "input/run_parameters.h"

namespace diadim {

struct DiameterLabel {
  Text labelText;         // the finished diameter text
  double labelWidth = 0;  // paper units, the extra text included; 0 unless narrow or wide
};

// The diameter 2 x radius rounded to the label's decimals: the number the
// label shows, also the value a fit row's size bound is compared with. It is
// computed once, when it is first asked for, so that its failures come where
// they first can: at the first row of the fit class, or else at the label.
class NominalDiameter {
 public:
  NominalDiameter(const RunParameters& parameters, const DrawingContext& context)
      : radius_(context.circleRadius), decimals_(parameters.labelDecimals) {}

  double value();

  // 2 x radius as the circle has it, neither rounded nor checked, so that it
  // cannot fail: for a message that names the circle's diameter.
  double ofCircle() const { return 2 * radius_; }

 private:
  double radius_;
  double decimals_;
  std::optional<double> value_;
};

// The diameter text: mark, number and extra text, narrow or wide, and the
// width it takes on the shelf. A width beyond the range of a double fails with
// "overflow".
DiameterLabel composeDiameterLabel(const RunParameters& parameters, const DrawingContext& context,
                                   NominalDiameter& diameter);

}  // namespace diadim
