#include "input/exchange_reader.h"

#include <string>

#include "base/failure.h"
#include "values/field_reader.h"
#include "values/number_text.h"
#include "values/rounding.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

// The separators of the records' fields: one blank, and the blanks between a
// point record's key and its point.
constexpr std::u32string_view kBlank = U" ";
constexpr std::u32string_view kTwoBlanks = U"  ";
constexpr std::u32string_view kThreeBlanks = U"   ";

// One record and its place in the file, as the messages name it.
struct Record {
  std::size_t index;
  const Text& text;
};

Message recordName(const Record& record) {
  return {
      MessageId::exchangeRecord,
      {integer("number", static_cast<long long>(record.index) + 1), quoted("text", record.text)}};
}

// Field `position` of the text split on the separator. A missing one fails
// with `missing`, which names the field by its role (the circle's radius,
// hp2's y), and with what to do next about the record.
std::u32string_view fieldWithRole(std::u32string_view text, std::u32string_view separator,
                                  long long position, const LazyMessage& missing,
                                  const Message& hint) {
  const Fields fields =
      position < 0 ? Fields() : splitText(text, separator, static_cast<std::size_t>(position) + 1);
  if (position < 0 || position >= static_cast<long long>(fields.size())) {
    fail(FailureKind::subscriptOutOfRange, missing.message(), hint);
  }
  return fields[static_cast<std::size_t>(position)];
}

// "{record} lacks {role}".
Message lacks(const LazyMessage& record, const Message& role) {
  return {MessageId::noFieldOfRole, {nested("record", record.message()), nested("role", role)}};
}

// The text types whose values a text metric record gives: the label's and the
// tolerance texts'.
struct TextTypes {
  const Text& label;
  const Text& tolerance;
};

// A text metric record's key and the two values of the context it gives.
struct MetricRecord {
  std::u32string_view key;
  double DrawingContext::*label;
  double DrawingContext::*tolerance;
};

constexpr MetricRecord kMetricRecords[] = {
    {U"hcw", &DrawingContext::labelCharWidth, &DrawingContext::toleranceCharWidth},
    {U"hcd", &DrawingContext::labelCharGap, &DrawingContext::toleranceCharGap},
    {U"hch", &DrawingContext::labelCharHeight, &DrawingContext::toleranceCharHeight},
};

// "hcw", "hcd", "hch": the values at the positions the two text types give,
// each text type read anew for every such record.
void readTextMetrics(const ExchangeRecords& records, const Record& record, const TextTypes& types,
                     const MetricRecord& metric, DrawingContext& c) {
  const auto position = [&](const Text& textType, Token token) {
    return integerPart(textType, [&] {
      return Message{MessageId::tokenNeededByRecord,
                     {nested("token", tokenName(token)), nested("record", recordName(record))}};
    });
  };
  c.*metric.label = textMetric(records, record.index, position(types.label, Token::labelTextType),
                               {MessageId::labelTypeValue});
  c.*metric.tolerance =
      textMetric(records, record.index, position(types.tolerance, Token::toleranceTextType),
                 {MessageId::toleranceTypeValue});
}

// "lg": the record's last character, the layer group.
std::int16_t layerGroupOf(const Record& record) {
  const auto where = [&] {
    return Message{MessageId::layerGroupOf, {nested("record", recordName(record))}};
  };
  return toInt16(integerPart(rightChars(record.text, 1), where), where);
}

// "ly": the record's last character, the layer.
double layerOf(const Record& record) {
  return toNumber(rightChars(record.text, 1), [&] {
    return Message{MessageId::layerOf, {nested("record", recordName(record))}};
  });
}

// What to do about a point record: its key, its blanks, x and y.
Message pointHint(std::u32string_view key, std::u32string_view separator) {
  return {MessageId::hintPointRecord,
          {plain("key", Text(key)), integer("blanks", static_cast<long long>(separator.size()))}};
}

// "hp1" to "hp4": field 1 of the split on the blanks behind the key.
Text pointText(const Record& record, std::u32string_view separator) {
  const Fields fields = splitText(record.text, separator, 2);
  if (fields.size() < 2) {
    fail(FailureKind::subscriptOutOfRange,
         {MessageId::pointNeedsBlanks,
          {nested("record", recordName(record)),
           integer("blanks", static_cast<long long>(separator.size()))}},
         pointHint(std::u32string_view(record.text).substr(0, 3), separator));
  }
  return Text(fields[1]);
}

// "hs": the scale of the layer group, field layerGroup + 1.
double scaleOf(const Record& record, std::int16_t layerGroup) {
  const long long position = static_cast<long long>(layerGroup) + 1;
  const auto where = [&] { return recordName(record); };
  const auto role = [&] {
    return Message{MessageId::scaleOfGroup, {integer("group", layerGroup)}};
  };
  const Message hint{MessageId::hintScaleRecord};
  const std::u32string_view field = fieldWithRole(
      record.text, kBlank, position, [&] { return lacks(where, role()); }, hint);
  return toNumber(
      field,
      [&] {
        return Message{MessageId::roleIn, {nested("role", role()), nested("record", where())}};
      },
      hint);
}

// "ci": the circle's centre and radius, fields 1 to 3.
void readCircle(const Record& record, DrawingContext& c) {
  const auto where = [&] { return recordName(record); };
  const auto field = [&](long long number, MessageId role) {
    const Message hint{MessageId::hintCircleRecord};
    const std::u32string_view text = fieldWithRole(
        record.text, kBlank, number, [&] { return lacks(where, Message{role}); }, hint);
    return toNumber(
        text,
        [&] {
          return Message{MessageId::roleIn,
                         {nested("role", Message{role}), nested("record", where())}};
        },
        hint);
  };
  c.circleX = field(1, MessageId::circleCentreX);
  c.circleY = field(2, MessageId::circleCentreY);
  c.circleRadius = field(3, MessageId::circleRadius);
}

// The point text of the last "hp2", "hp3" or "hp4" record, split on one blank.
Point pointOf(const std::optional<Text>& text, std::u32string_view key,
              std::u32string_view separator) {
  if (!text) {
    fail(FailureKind::subscriptOutOfRange, MessageId::noPointRecord, {plain("key", Text(key))});
  }
  const auto where = [&] { return Message{MessageId::point, {plain("key", Text(key))}}; };
  const auto what = [&] {
    return Message{MessageId::pointWithText, {nested("point", where()), quoted("text", *text)}};
  };
  const auto coordinate = [&](long long field, std::u32string_view name, MessageId id) {
    const auto missing = [&] {
      return Message{MessageId::pointLacks,
                     {nested("point", what()), plain("coordinate", Text(name))}};
    };
    const Message hint = pointHint(key, separator);
    return toNumber(
        fieldWithRole(*text, kBlank, field, missing, hint),
        [&] {
          return Message{id, {nested("point", where())}};
        },
        hint);
  };
  const double x = coordinate(0, U"x", MessageId::pointX);
  const double y = coordinate(1, U"y", MessageId::pointY);
  return {x, y};
}

// What the first stage keeps for the last: the point texts, not yet read as
// numbers.
struct PointTexts {
  std::optional<Text> hp2;
  std::optional<Text> hp3;
  std::optional<Text> hp4;
};

// The first stage, for one record: text metrics, layer group, point texts and
// layer. No record has two of these keys.
void readFirstStage(const ExchangeRecords& records, const Record& record,
                    const std::optional<TextTypes>& types, DrawingContext& c, PointTexts& points) {
  if (types) {
    for (const MetricRecord& metric : kMetricRecords) {
      if (hasKey(record.text, metric.key)) {
        readTextMetrics(records, record, *types, metric, c);
      }
    }
  }
  if (hasKey(record.text, U"lg")) {
    c.layerGroup = layerGroupOf(record);
  }
  if (hasKey(record.text, U"hp1")) {
    c.hp1Text = pointText(record, kTwoBlanks);
  }
  if (hasKey(record.text, U"hp2")) {
    points.hp2 = pointText(record, kTwoBlanks);
  }
  if (hasKey(record.text, U"hp3")) {
    points.hp3 = pointText(record, kThreeBlanks);
  }
  if (hasKey(record.text, U"hp4")) {
    points.hp4 = pointText(record, kThreeBlanks);
  }
  if (hasKey(record.text, U"ly")) {
    c.layer = layerOf(record);
  }
}

// The second stage, for one record, with the layer group of the whole file:
// scale and circle.
void readSecondStage(const Record& record, DrawingContext& c) {
  if (hasKey(record.text, U"hs")) {
    c.drawingScale = scaleOf(record, c.layerGroup);
  }
  if (hasKey(record.text, U"ci")) {
    readCircle(record, c);
  }
}

DrawingContext interpret(const ExchangeRecords& exchange, const std::optional<TextTypes>& types) {
  DrawingContext c;
  PointTexts points;
  const std::vector<Text>& records = exchange.records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    readFirstStage(exchange, {i, records[i]}, types, c, points);
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    readSecondStage({i, records[i]}, c);
  }
  c.hp2 = pointOf(points.hp2, U"hp2", kTwoBlanks);
  c.hp3 = pointOf(points.hp3, U"hp3", kThreeBlanks);
  c.hp4 = pointOf(points.hp4, U"hp4", kThreeBlanks);
  return c;
}

}  // namespace

ExchangeRecords readExchangeFile(const Text& fileText) {
  const std::vector<std::u32string_view> records =
      readAllFields(fileText, kMaxExchangeRecords, MessageId::tooManyRecords);
  return {std::vector<Text>(records.begin(), records.end())};
}

double textMetric(const ExchangeRecords& records, std::size_t index, double position,
                  const LazyMessage& valueName, std::optional<MessageId> recordRole) {
  const Record record{index, records.records[index]};
  const auto where = [&] {
    if (recordRole) {
      return Message{MessageId::recordWithRole,
                     {nested("record", recordName(record)), nested("role", Message{*recordRole})}};
    }
    return recordName(record);
  };
  const std::int32_t field = toInt32(position, [&] {
    return Message{MessageId::fieldPosition, {nested("what", where())}};
  });
  const std::u32string_view key = std::u32string_view(record.text).substr(0, 3);
  const MessageId role = key == U"hcw"   ? MessageId::charWidthOfType
                         : key == U"hcd" ? MessageId::charGapOfType
                                         : MessageId::charHeightOfType;
  const Message hint{MessageId::hintMetricRecord, {plain("key", Text(key))}};
  const std::u32string_view text = fieldWithRole(
      record.text, kBlank, field,
      [&] {
        return lacks(where, Message{role, {integer("type", field)}});
      },
      hint);
  return toNumber(
      text,
      [&] {
        return Message{MessageId::valueIn,
                       {nested("value", valueName.message()), nested("record", where())}};
      },
      hint);
}

DrawingContext interpretExchangeRecords(const ExchangeRecords& records,
                                        const RunParameters& parameters) {
  return interpret(records, TextTypes{parameters.labelTextType, parameters.toleranceTextType});
}

DrawingContext interpretExchangeRecords(const ExchangeRecords& records) {
  return interpret(records, std::nullopt);
}

}  // namespace diadim
