#pragma once

#include "input/exchange_reader.h"

namespace diadim {

// Whether the drawing gives a circle to dimension and a scale to draw it at,
// judged after its records are interpreted (so that a malformed record or a
// missing point is reported first): no "ci" record fails with "subscript out
// of range", a radius not greater than 0 with "invalid argument"; then the
// same for the "hs" record and the scale of the layer group. The last record
// of each key is the one the drawing uses.
void requireCircleAndScale(const ExchangeRecords& records, const DrawingContext& context);

}  // namespace diadim
