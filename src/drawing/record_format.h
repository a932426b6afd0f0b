#pragma once

#include "base/message.h"
#include "base/text.h"

namespace diadim {

// The records of the drawing, each named by `record` (the leader line, the
// class label ...). Every number is checked here, where it becomes the
// record's text: a number beyond the range of a double fails with "overflow",
// naming the record, so that no "inf" or "nan" ever reaches the host.

// "x1 y1 x2 y2": a straight line in drawing units.
Text formatLineRecord(MessageId record, double x1, double y1, double x2, double y2);

// "ch x y hostNumber 0  " followed by the text field: a double quote and the
// text, with no closing quote. The host number places nothing: it is the x of
// the picked point the text belongs to, plus 1000, which the host reads back
// with the text as the answers it has always received wrote it.
Text formatTextRecord(MessageId record, double x, double y, double hostNumber, const Text& text);

}  // namespace diadim
