#include "drawing/record_format.h"

#include "values/number_text.h"

namespace diadim {

Text formatLineRecord(double x1, double y1, double x2, double y2) {
  return toText(x1) + U" " + toText(y1) + U" " + toText(x2) + U" " + toText(y2);
}

Text formatTextRecord(double x, double y, double third, const Text& text) {
  return U"ch " + toText(x) + U" " + toText(y) + U" " + toText(third) + U" 0  \"" + text;
}

}  // namespace diadim
