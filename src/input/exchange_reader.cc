#include "input/exchange_reader.h"

#include <string>

#include "platform/failure.h"
#include "values/field_reader.h"
#include "values/number_text.h"
#include "values/rounding.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

std::string recordName(std::size_t index, const Text& record) {
  return "exchange record " + std::to_string(index + 1) + " " + quoted(record);
}

std::string fieldName(std::size_t index, const Text& record, int field) {
  return "field " + std::to_string(field) + " of " + recordName(index, record);
}

// A text metric record: the values of the label's and of the tolerance text
// type, found at the positions the two text types give.
struct MetricPair {
  double label;
  double tolerance;
};

MetricPair readMetrics(const ExchangeRecords& records, std::size_t index,
                       const RunParameters& parameters) {
  const std::string where = recordName(index, records.records[index]);
  const double labelPosition =
      integerPart(parameters.labelTextType, "token 2 (label text type), needed by " + where + ",");
  const double label = textMetric(records, index, labelPosition, "the label text type's value");
  const double tolerancePosition = integerPart(
      parameters.toleranceTextType, "token 16 (tolerance text type), needed by " + where + ",");
  const double tolerance =
      textMetric(records, index, tolerancePosition, "the tolerance text type's value");
  return {label, tolerance};
}

// The text of a point record: field 1 of the split on its separator.
Text pointText(std::size_t index, const Text& record, const Text& separator) {
  const Fields fields = splitText(record, separator);
  return fieldAt(fields, 1LL,
                 recordName(index, record) + " (the point needs " +
                     std::to_string(separator.size()) + " blanks after its key)");
}

struct Point {
  double x;
  double y;
};

Point convertPoint(const std::optional<Text>& text, const char* key) {
  const std::string where = std::string("the ") + key + " point";
  if (!text) {
    fail(FailureKind::subscriptOutOfRange,
         "the exchange file has no " + std::string(key) + " record");
  }
  const Fields fields = splitText(*text, U" ");
  const std::string what = where + " " + quoted(*text);
  const double x = toNumber(fieldAt(fields, 0LL, what), where + "'s x");
  const double y = toNumber(fieldAt(fields, 1LL, what), where + "'s y");
  return {x, y};
}

}  // namespace

ExchangeRecords readExchangeFile(const Text& fileText) {
  return {readAllFields(fileText, kMaxExchangeRecords, "the exchange file", "record", 1)};
}

double textMetric(const ExchangeRecords& records, std::size_t index, double position,
                  std::string_view valueName, std::string_view recordRole) {
  const Text& record = records.records[index];
  std::string where = recordName(index, record);
  if (!recordRole.empty()) {
    where += " (" + std::string(recordRole) + ")";
  }
  const Fields fields = splitText(record, U" ");
  const Text& field = fieldAt(fields, position, where);
  return toNumber(field, std::string(valueName) + " in " + where);
}

namespace {

// Both forms of interpretExchangeRecords; without parameters the text metric
// records are passed over.
DrawingContext interpret(const ExchangeRecords& exchange, const RunParameters* parameters) {
  DrawingContext c;
  std::optional<Text> hp2Text;
  std::optional<Text> hp3Text;
  std::optional<Text> hp4Text;
  const std::vector<Text>& records = exchange.records;

  for (std::size_t i = 0; i < records.size(); ++i) {
    const Text& record = records[i];
    if (parameters != nullptr && hasKey(record, U"hcw")) {
      const MetricPair m = readMetrics(exchange, i, *parameters);
      c.labelCharWidth = m.label;
      c.toleranceCharWidth = m.tolerance;
    }
    if (parameters != nullptr && hasKey(record, U"hcd")) {
      const MetricPair m = readMetrics(exchange, i, *parameters);
      c.labelCharGap = m.label;
      c.toleranceCharGap = m.tolerance;
    }
    if (parameters != nullptr && hasKey(record, U"hch")) {
      const MetricPair m = readMetrics(exchange, i, *parameters);
      c.labelCharHeight = m.label;
      c.toleranceCharHeight = m.tolerance;
    }
    if (hasKey(record, U"lg")) {
      const std::string where = "the layer group of " + recordName(i, record);
      c.layerGroup = toInt16(integerPart(rightChars(record, 1), where), where);
    }
    if (hasKey(record, U"hp1")) {
      c.hp1Text = pointText(i, record, U"  ");
    }
    if (hasKey(record, U"hp2")) {
      hp2Text = pointText(i, record, U"  ");
    }
    if (hasKey(record, U"hp3")) {
      hp3Text = pointText(i, record, U"   ");
    }
    if (hasKey(record, U"hp4")) {
      hp4Text = pointText(i, record, U"   ");
    }
    if (hasKey(record, U"ly")) {
      c.layer = toNumber(rightChars(record, 1), "the layer of " + recordName(i, record));
    }
  }

  for (std::size_t i = 0; i < records.size(); ++i) {
    const Text& record = records[i];
    if (hasKey(record, U"hs")) {
      const Fields fields = splitText(record, U" ");
      const long long position = static_cast<long long>(c.layerGroup) + 1;
      const std::string where = recordName(i, record) + " (the scale of layer group " +
                                std::to_string(c.layerGroup) + ")";
      c.drawingScale = toNumber(fieldAt(fields, position, where), "the scale in " + where);
    }
    if (hasKey(record, U"ci")) {
      const Fields fields = splitText(record, U" ");
      c.circleX = toNumber(fieldAt(fields, 1LL, recordName(i, record)), fieldName(i, record, 1));
      c.circleY = toNumber(fieldAt(fields, 2LL, recordName(i, record)), fieldName(i, record, 2));
      c.circleRadius =
          toNumber(fieldAt(fields, 3LL, recordName(i, record)), fieldName(i, record, 3));
    }
  }

  const Point hp2 = convertPoint(hp2Text, "hp2");
  c.hp2X = hp2.x;
  c.hp2Y = hp2.y;
  const Point hp3 = convertPoint(hp3Text, "hp3");
  c.hp3X = hp3.x;
  c.hp3Y = hp3.y;
  const Point hp4 = convertPoint(hp4Text, "hp4");
  c.hp4X = hp4.x;
  c.hp4Y = hp4.y;
  return c;
}

}  // namespace

DrawingContext interpretExchangeRecords(const ExchangeRecords& records,
                                        const RunParameters& parameters) {
  return interpret(records, &parameters);
}

DrawingContext interpretExchangeRecords(const ExchangeRecords& records) {
  return interpret(records, nullptr);
}

}  // namespace diadim
