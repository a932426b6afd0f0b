#pragma once

#include <optional>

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

// The character width and gap in drawing units of the text type, by which
// the host pitches its texts.
struct TextPitch {
  double charWidth = 0;
  double charGap = 0;
};

// The pitch of the text type from the last "hcw" and "hcd" records; none when
// either is missing or holds no number for the type, and its texts are drawn
// in the font's own pitch.
std::optional<TextPitch> textPitch(const PreviewDrawing& drawing, const Text& textType);

}  // namespace diadim::preview
