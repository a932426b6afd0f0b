#pragma once

#include <cstdint>
#include <string_view>

#include "base/lazy_message.h"
#include "base/text.h"

namespace diadim {

// The whole part of the number a text holds, toward minus infinity (std::floor,
// as every whole part of the program is taken); fails as toNumber does.
double integerPart(std::u32string_view text, const LazyMessage& what);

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
