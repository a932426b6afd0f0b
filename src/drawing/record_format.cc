/*
 * Joins numbers into the text of line and text records, passing each one through numberOf, which
 * checks it before converting it, so an infinite or NaN value fails under the record's own name.
 */
#include "drawing/record_format.h"

#include "values/checked_arithmetic.h"
#include "values/number_text.h"

namespace diadim {

namespace {

Text numberOf(MessageId record, double value) {
  return toText(finite(value, record));
}

}  // namespace

Text formatLineRecord(MessageId record, double x1, double y1, double x2, double y2) {
  return numberOf(record, x1) + U" " + numberOf(record, y1) + U" " + numberOf(record, x2) + U" " +
         numberOf(record, y2);
}

Text formatTextRecord(MessageId record, double x, double y, double hostNumber, const Text& text) {
  return U"ch " + numberOf(record, x) + U" " + numberOf(record, y) + U" " +
         numberOf(record, hostNumber) + U" 0  \"" + text;
}

}  // namespace diadim
