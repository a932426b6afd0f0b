#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/text.h"
#include "input/run_parameters.h"

namespace diadim {

// The records of the exchange file in file order; the first record is slot 1
// of the host's numbering, element 0 here.
struct ExchangeRecords {
  std::vector<Text> records;
};

// A point of the drawing, in drawing units.
struct Point {
  double x = 0;
  double y = 0;
};

// What the exchange file says. A number that no record gave is 0, as it counts
// in every computation; only the layer, written back as text, keeps the
// difference between 0 and not set.
struct DrawingContext {
  double labelCharWidth = 0;
  double toleranceCharWidth = 0;
  double labelCharGap = 0;
  double toleranceCharGap = 0;
  double labelCharHeight = 0;
  double toleranceCharHeight = 0;
  std::int16_t layerGroup = 0;
  std::optional<double> layer;
  double drawingScale = 0;
  double circleX = 0;
  double circleY = 0;
  double circleRadius = 0;
  Point hp2;
  Point hp3;
  Point hp4;
  // The last "ci" and "hs" records, which give the circle and the scale.
  std::optional<std::size_t> circleRecord;
  std::optional<std::size_t> scaleRecord;
};

// Every field of the decoded file is one record; more than 50 fail with
// "subscript out of range".
ExchangeRecords readExchangeFile(const Text& fileText);

// The records interpreted in two passes over the file, each in file order: the
// text metrics, the layer group, the layer and the point texts; then the scale
// and the circle, which need the layer group of the whole file. The points are
// read last, from the texts of the last point records. The text metrics are
// those of the label's and the tolerance texts' text types; a reader without
// the run's parameters, the preview, passes over their records and the six
// metrics stay 0.
DrawingContext interpretExchangeRecords(const ExchangeRecords& exchange,
                                        const RunParameters* parameters = nullptr);

// Whether the drawing gives a circle to dimension and a scale to draw it at,
// judged after its records are interpreted (so that a malformed record or a
// missing point is reported first): no "ci" record fails with "subscript out
// of range", a radius not greater than 0 with "invalid argument"; then the
// same for the "hs" record and the scale of the layer group. The last record
// of each key is the one the drawing uses.
void requireCircleAndScale(const ExchangeRecords& exchange, const DrawingContext& context);

}  // namespace diadim
