#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "input/run_parameters.h"
#include "platform/text.h"

namespace diadim {

// The records of the exchange file in file order; the first record is slot 1
// of the host's numbering, element 0 here.
struct ExchangeRecords {
  std::vector<Text> records;
};

constexpr std::size_t kMaxExchangeRecords = 50;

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
  Text hp1Text;
  double hp2X = 0;
  double hp2Y = 0;
  double hp3X = 0;
  double hp3Y = 0;
  double hp4X = 0;
  double hp4Y = 0;
};

// Every field of the decoded file is one record; more than 50 fail with
// "subscript out of range".
ExchangeRecords readExchangeFile(const Text& fileText);

// The records interpreted in their three stages: text metrics, layer group,
// layer and point texts; then scale and circle; then the points.
DrawingContext interpretExchangeRecords(const ExchangeRecords& records,
                                        const RunParameters& parameters);

}  // namespace diadim
