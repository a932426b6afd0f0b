/*
 * Reads the decoded exchange file into a PreviewDrawing and looks up the metrics of a text type in
 * it. readDrawing has to come first: it keeps the raw records beside the context interpreted from
 * them, since both lookups take the metric from the records and the drawing scale from the
 * context. The height is required, so textHeight fails with a message that names record and type;
 * the pitch is optional, so textPitch gives none instead.
 */
#include "drawing_reader.h"

#include <algorithm>
#include <cmath>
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
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Each match replaces the one before, so the last hch record wins.
    if (hasKey(records[i], U"hch")) {
      heights = i;
    }
  }
  if (!heights) {
    fail(FailureKind::subscriptOutOfRange,
         previewMessage(PreviewText::noHeights, {quoted("type", textType)}));
  }
  const Text& text = records[*heights];
  const Message record{MessageId::recordWithRole,
                       {nested("record", {MessageId::exchangeRecord,
                                          {integer("number", static_cast<long long>(*heights) + 1),
                                           quoted("text", text)}}),
                        nested("role", previewMessage(PreviewText::heightsRole))}};
  // The key itself is field 0, so type "1" picks the first value. Floor takes the whole part:
  // "3.9" reads field 3, which in "hch 2.5 3.5 5" is 5, or 10 at the scale 2.
  const std::int32_t position =
      toInt32(std::floor(toNumber(textType, previewMessage(PreviewText::theTextType))),
              Message{MessageId::fieldPosition, {nested("what", record)}});
  const Message hint{MessageId::hintMetricRecord, {plain("key", U"hch"), integer("blanks", 1)}};
  const std::u32string_view field =
      fieldOf(text, U" ", position,
              Message{MessageId::noFieldOfRole,
                      {nested("record", record),
                       nested("role", {MessageId::charHeightOfType, {integer("type", position)}})}},
              hint);
  const Message value{
      MessageId::valueIn,
      {nested("value", previewMessage(PreviewText::heightOfType, {quoted("type", textType)})),
       nested("record", record)}};
  return toNumber(field, value, hint) * drawing.context.drawingScale;
}

namespace {

// The value the last record of the key gives the text type, in drawing units,
// or none.
std::optional<double> metricOf(const PreviewDrawing& drawing, std::u32string_view key,
                               const Text& textType) {
  const std::vector<Text>& records = drawing.records.records;
  const auto last = std::find_if(records.rbegin(), records.rend(),
                                 [&](const Text& record) { return hasKey(record, key); });
  const std::optional<double> type = numberIn(textType);
  if (last == records.rend() || !type) {
    return std::nullopt;
  }
  const Fields fields = splitText(*last, U" ");
  const double position = std::trunc(*type);
  // This must precede the cast to an index, which is undefined for a double out of range; the
  // negated form refuses NaN too. Position 0 passes but picks the key, which is no number and so
  // gives none.
  if (!(position >= 0 && position < static_cast<double>(fields.size()))) {
    return std::nullopt;
  }
  const std::optional<double> value = numberIn(fields[static_cast<std::size_t>(position)]);
  if (!value) {
    return std::nullopt;
  }
  return *value * drawing.context.drawingScale;
}

}  // namespace

std::optional<TextPitch> textPitch(const PreviewDrawing& drawing, const Text& textType) {
  const std::optional<double> width = metricOf(drawing, U"hcw", textType);
  const std::optional<double> gap = metricOf(drawing, U"hcd", textType);
  // Both are needed: the step from one character to the next is made of width and gap.
  if (!width || !gap) {
    return std::nullopt;
  }
  return TextPitch{*width, *gap};
}

}  // namespace diadim::preview
