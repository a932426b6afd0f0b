#include "drawing_reader.h"

#include <string>

#include "input/run_parameters.h"
#include "platform/failure.h"
#include "values/number_text.h"
#include "values/rounding.h"
#include "values/text_cutting.h"

namespace diadim::preview {

namespace {

bool isTextMetricRecord(const Text& record) {
  const Text key = leftChars(record, 3);
  return key == U"hcw" || key == U"hcd" || key == U"hch";
}

}  // namespace

PreviewDrawing readDrawing(const Text& content) {
  PreviewDrawing drawing;
  drawing.records = readExchangeFile(content);
  // Emptied rather than removed, so that failures still name the record's place.
  ExchangeRecords withoutMetrics = drawing.records;
  for (Text& record : withoutMetrics.records) {
    if (isTextMetricRecord(record)) {
      record.clear();
    }
  }
  drawing.context = interpretExchangeRecords(withoutMetrics, RunParameters{});
  return drawing;
}

double textHeight(const PreviewDrawing& drawing, const Text& textType) {
  const Text* heights = nullptr;
  std::size_t heightsIndex = 0;
  for (std::size_t i = 0; i < drawing.records.records.size(); ++i) {
    if (leftChars(drawing.records.records[i], 3) == U"hch") {
      heights = &drawing.records.records[i];
      heightsIndex = i;
    }
  }
  if (heights == nullptr) {
    fail(FailureKind::subscriptOutOfRange, MessageId::previewNoHeights, {quoted("type", textType)});
  }
  const Message where{MessageId::previewHeightsRecord,
                      {integer("number", static_cast<long long>(heightsIndex + 1)),
                       quoted("text", *heights)}};
  const double position = integerPart(textType, {MessageId::previewTheTextType});
  const Fields fields = splitText(*heights, U" ");
  const Text& value = fieldAt(fields, position, where);
  return toNumber(value, {MessageId::previewHeightOf, {quoted("type", textType), nested("record", where)}}) *
         drawing.context.drawingScale;
}

}  // namespace diadim::preview
