#include "drawing_reader.h"

#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "values/number_text.h"
#include "values/rounding.h"
#include "values/text_cutting.h"

namespace diadim::preview {

PreviewDrawing readDrawing(const Text& content) {
  PreviewDrawing drawing;
  drawing.records = readExchangeFile(content);
  drawing.context = interpretExchangeRecords(drawing.records);
  return drawing;
}

double textHeight(const PreviewDrawing& drawing, const Text& textType) {
  const std::vector<Text>& records = drawing.records.records;
  std::optional<std::size_t> heights;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (hasKey(records[i], U"hch")) {
      heights = i;
    }
  }
  if (!heights) {
    fail(FailureKind::subscriptOutOfRange, MessageId::previewNoHeights, {quoted("type", textType)});
  }
  const double position = integerPart(textType, {MessageId::previewTheTextType});
  return textMetric(drawing.records, *heights, position,
                    Message{MessageId::previewHeightOfType, {quoted("type", textType)}},
                    MessageId::previewHeightsRole) *
         drawing.context.drawingScale;
}

}  // namespace diadim::preview
