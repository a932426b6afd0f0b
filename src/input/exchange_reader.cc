#include "input/exchange_reader.h"

#include <string>

#include "base/failure.h"
#include "values/field_reader.h"
#include "values/number_text.h"
#include "values/rounding.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

Message recordName(std::size_t index, const Text& record) {
  return {MessageId::exchangeRecord,
          {integer("number", static_cast<long long>(index + 1)), quoted("text", record)}};
}

Message fieldName(std::size_t index, const Text& record, int field) {
  return {MessageId::recordField,
          {integer("field", field), nested("record", recordName(index, record))}};
}

// A text metric record: the values of the label's and of the tolerance text
// type, found at the positions the two text types give.
struct MetricPair {
  double label;
  double tolerance;
};

MetricPair readMetrics(const ExchangeRecords& records, std::size_t index,
                       const RunParameters& parameters) {
  const auto tokenNeeded = [&](int token) {
    return Message{MessageId::tokenNeededByRecord,
                   {nested("token", tokenName(token)),
                    nested("record", recordName(index, records.records[index]))}};
  };
  const double labelPosition =
      integerPart(parameters.labelTextType, [&] { return tokenNeeded(2); });
  const double label = textMetric(records, index, labelPosition, {MessageId::labelTypeValue});
  const double tolerancePosition =
      integerPart(parameters.toleranceTextType, [&] { return tokenNeeded(16); });
  const double tolerance =
      textMetric(records, index, tolerancePosition, {MessageId::toleranceTypeValue});
  return {label, tolerance};
}

// The text of a point record: field 1 of the split on its separator.
Text pointText(std::size_t index, const Text& record, const Text& separator) {
  return fieldOf(record, separator, 1LL, [&] {
    return Message{MessageId::pointNeedsBlanks,
                   {nested("record", recordName(index, record)),
                    integer("blanks", static_cast<long long>(separator.size()))}};
  });
}

struct Point {
  double x;
  double y;
};

Point convertPoint(const std::optional<Text>& text, const char* key) {
  if (!text) {
    fail(FailureKind::subscriptOutOfRange, MessageId::noPointRecord, {plain("key", fromUtf8(key))});
  }
  const auto where = [&] { return Message{MessageId::point, {plain("key", fromUtf8(key))}}; };
  const auto what = [&] {
    return Message{MessageId::pointWithText, {nested("point", where()), quoted("text", *text)}};
  };
  const auto coordinate = [&](MessageId id) { return Message{id, {nested("point", where())}}; };
  const double x =
      toNumber(fieldOf(*text, U" ", 0LL, what), [&] { return coordinate(MessageId::pointX); });
  const double y =
      toNumber(fieldOf(*text, U" ", 1LL, what), [&] { return coordinate(MessageId::pointY); });
  return {x, y};
}

}  // namespace

ExchangeRecords readExchangeFile(const Text& fileText) {
  return {readAllFields(fileText, kMaxExchangeRecords, MessageId::tooManyRecords, 1)};
}

double textMetric(const ExchangeRecords& records, std::size_t index, double position,
                  const LazyMessage& valueName, std::optional<MessageId> recordRole) {
  const Text& record = records.records[index];
  const auto where = [&] {
    if (recordRole) {
      return Message{
          MessageId::recordWithRole,
          {nested("record", recordName(index, record)), nested("role", Message{*recordRole})}};
    }
    return recordName(index, record);
  };
  return toNumber(fieldOf(record, U" ", position, where), [&] {
    return Message{MessageId::valueIn,
                   {nested("value", valueName.message()), nested("record", where())}};
  });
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
      const auto where = [&] {
        return Message{MessageId::layerGroupOf, {nested("record", recordName(i, record))}};
      };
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
      c.layer = toNumber(rightChars(record, 1), [&] {
        return Message{MessageId::layerOf, {nested("record", recordName(i, record))}};
      });
    }
  }

  for (std::size_t i = 0; i < records.size(); ++i) {
    const Text& record = records[i];
    if (hasKey(record, U"hs")) {
      const long long position = static_cast<long long>(c.layerGroup) + 1;
      const auto where = [&] {
        return Message{MessageId::scaleRecord,
                       {nested("record", recordName(i, record)), integer("group", c.layerGroup)}};
      };
      c.drawingScale = toNumber(fieldOf(record, U" ", position, where), [&] {
        return Message{MessageId::scaleIn, {nested("record", where())}};
      });
    }
    if (hasKey(record, U"ci")) {
      const auto where = [&] { return recordName(i, record); };
      const auto field = [&](int number) {
        return [&, number] { return fieldName(i, record, number); };
      };
      c.circleX = toNumber(fieldOf(record, U" ", 1LL, where), field(1));
      c.circleY = toNumber(fieldOf(record, U" ", 2LL, where), field(2));
      c.circleRadius = toNumber(fieldOf(record, U" ", 3LL, where), field(3));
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
