/*
 * Reads the exchange file once into its records and the context interpreted from them, then
 * answers height lookups from the two together. The height of a text type comes from the records
 * and the scale from the context.
 */
#include "drawing_reader.h"

#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "preview_texts.h"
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
  // The loop runs on past a match, so the last "hch" record wins.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (hasKey(records[i], U"hch")) {
      heights = i;
    }
  }
  if (!heights) {
    fail(FailureKind::subscriptOutOfRange,
         previewMessage(PreviewText::noHeights, {quoted("type", textType)}));
  }
  // Only the whole part selects: "3.9" takes the third height, and 5 at scale 2 gives 10.
  const double position = integerPart(textType, previewMessage(PreviewText::theTextType));
  return textMetric(drawing.records, *heights, position,
                    previewMessage(PreviewText::heightOfType, {quoted("type", textType)}),
                    previewMessage(PreviewText::heightsRole)) *
         drawing.context.drawingScale;
}

}  // namespace diadim::preview
