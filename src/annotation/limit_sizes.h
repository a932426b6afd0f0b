#pragma once

#include <string_view>

#include "base/lazy_message.h"
#include "base/text.h"

namespace diadim {

// The largest and the smallest size a part may have, as texts: φ25 h7 gives
// 25.000 and 24.979.
struct LimitSizes {
  Text upper;
  Text lower;
};

// The nominal diameter as the label shows it plus each deviation of a fit
// row, counted in whole units of the finest decimal of the three, so that no
// binary rounding can move a digit (js6 at 25 gives 25.0065 and 24.9935). Each limit keeps as many
// decimals as the deviation text with more of them, trailing zeros included (25 with 0 and -0.021
// gives 25.000), or as the diameter has when it has more. A row with a single deviation, a blank
// above ±0.0065, gives both limits from it. A deviation that is no plain decimal fails with "type
// mismatch", naming `row`; a diameter, deviation or limit of more than 18 digits in those units
// fails with "overflow".
LimitSizes limitSizes(double nominalDiameter, std::u32string_view upperDeviation,
                      std::u32string_view lowerDeviation, const LazyMessage& row);

}  // namespace diadim
