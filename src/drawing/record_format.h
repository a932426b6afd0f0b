#pragma once

#include "base/text.h"

namespace diadim {

// "x1 y1 x2 y2": a straight line in drawing units.
Text formatLineRecord(double x1, double y1, double x2, double y2);

// "ch x y third 0  " followed by the text field unchanged; the caller passes the
// field with its opening double quote (there is no closing one).
Text formatTextRecord(double x, double y, double third, const Text& textField);

}  // namespace diadim
