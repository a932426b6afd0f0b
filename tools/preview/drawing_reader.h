#pragma once

#include "base/text.h"
#include "input/exchange_reader.h"

namespace diadim::preview {

// What the preview takes from the host's exchange file: the circle, the
// picked points and the scale, and the record of character heights.
struct PreviewDrawing {
  DrawingContext context;
  ExchangeRecords records;
};

// Reads the decoded exchange file as diadim does, but without the run's text
// types: the preview takes the height of each text type that the answer
// selects (textHeight).
PreviewDrawing readDrawing(const Text& content);

// The height in drawing units of the text type a "cn" record selects: the
// value at the position of its whole part in the last "hch" record, times the
// drawing scale. Fails when there is no "hch" record or no such value.
double textHeight(const PreviewDrawing& drawing, const Text& textType);

}  // namespace diadim::preview
