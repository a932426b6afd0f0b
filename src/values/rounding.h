#pragma once

#include <cstdint>

#include "base/lazy_message.h"
#include "base/text.h"

namespace diadim {

// The nearest whole number, an exact half to the even neighbour, then checked
// against the range: outside it fails with "overflow".
std::int16_t toInt16(double value, const LazyMessage& what);
std::int32_t toInt32(double value, const LazyMessage& what);

// The value rounded to `decimals` decimals, an exact half to the even last
// digit. A half is judged on the value as it is written with 15 significant
// digits, so what the user reads is what is rounded (2.675 gives 2.68 with 2
// decimals). A negative count fails with "invalid argument".
double roundHalfEven(double value, std::int32_t decimals);

}  // namespace diadim
