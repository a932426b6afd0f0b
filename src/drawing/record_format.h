#pragma once

#include "base/text.h"

namespace diadim {

// "x1 y1 x2 y2": a straight line in drawing units.
Text formatLineRecord(double x1, double y1, double x2, double y2);

// "ch x y third 0  " followed by the text field: a double quote and the text,
// with no closing quote.
Text formatTextRecord(double x, double y, double third, const Text& text);

}  // namespace diadim
