#include "input/exchange_reader.h"

#include <cmath>
#include <map>
#include <span>

#include "base/failure.h"
#include "values/field_reader.h"
#include "values/number_text.h"
#include "values/rounding.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

constexpr std::size_t kMaxExchangeRecords = 50;

// The separators of the records' fields: one blank, and the blanks between a
// point record's key and its point.
constexpr std::u32string_view kBlank = U" ";
constexpr std::u32string_view kTwoBlanks = U"  ";
constexpr std::u32string_view kThreeBlanks = U"   ";

// Where a number of a record stands among its fields split on one blank: at a
// place of its own, at the place a text type names (the label's or the
// tolerance texts'), or behind the key at the place of the layer group.
enum class Place { fixed, labelTextType, toleranceTextType, layerGroup };

// A number of a record: where it stands, what it is to the user (the circle's
// radius, the character width for a text type), which names it when it is
// missing or not a number, and where the context keeps it.
struct NumberField {
  Place place;
  long long position;  // for Place::fixed
  MessageId role;
  double DrawingContext::*value;
};

// What a record kind gives the context.
enum class Gives {
  textMetrics,  // its fields at the text types' places; passed over without text types
  numbers,      // its fields, NumberField by NumberField
  layerGroup,   // its last character, a 16-bit integer
  layer,        // its last character
  pointText,    // the text behind the blanks after its key, read after both passes
};

// The pass over the file that reads a record: the second is for those that
// need the layer group of the whole file.
enum class Pass { alone, afterLayerGroup };

// A kind of record of the exchange file, known by its key: the record's first
// characters, exactly and case-sensitively, whatever follows.
struct RecordKind {
  std::u32string_view key;
  Pass pass;
  Gives gives;
  std::u32string_view separator;  // of the fields, or behind the key of a point record
  std::span<const NumberField> fields;
  std::optional<MessageId> hint;  // what to do about a record that cannot be read
  std::optional<std::size_t> DrawingContext::*lastRecord = nullptr;
};

constexpr NumberField kWidths[] = {
    {Place::labelTextType, 0, MessageId::charWidthOfType, &DrawingContext::labelCharWidth},
    {Place::toleranceTextType, 0, MessageId::charWidthOfType, &DrawingContext::toleranceCharWidth},
};
constexpr NumberField kGaps[] = {
    {Place::labelTextType, 0, MessageId::charGapOfType, &DrawingContext::labelCharGap},
    {Place::toleranceTextType, 0, MessageId::charGapOfType, &DrawingContext::toleranceCharGap},
};
constexpr NumberField kHeights[] = {
    {Place::labelTextType, 0, MessageId::charHeightOfType, &DrawingContext::labelCharHeight},
    {Place::toleranceTextType, 0, MessageId::charHeightOfType,
     &DrawingContext::toleranceCharHeight},
};
constexpr NumberField kScale[] = {
    {Place::layerGroup, 0, MessageId::scaleOfGroup, &DrawingContext::drawingScale},
};
constexpr NumberField kCircle[] = {
    {Place::fixed, 1, MessageId::circleCentreX, &DrawingContext::circleX},
    {Place::fixed, 2, MessageId::circleCentreY, &DrawingContext::circleY},
    {Place::fixed, 3, MessageId::circleRadius, &DrawingContext::circleRadius},
};

// What the first pass keeps for the points: the text of the last record of
// each point kind by its key, not yet read as numbers. hp1's text means
// nothing to the dimension; its record must still read.
struct PointText {
  const RecordKind* kind;
  Text text;
};
using PointTexts = std::map<std::u32string_view, PointText>;

// No two kinds match the same record: the three-character keys begin with hc
// or hp, the two-character ones are lg, ly, hs and ci.
const RecordKind kRecordKinds[] = {
    {U"hcw", Pass::alone, Gives::textMetrics, kBlank, kWidths, MessageId::hintMetricRecord},
    {U"hcd", Pass::alone, Gives::textMetrics, kBlank, kGaps, MessageId::hintMetricRecord},
    {U"hch", Pass::alone, Gives::textMetrics, kBlank, kHeights, MessageId::hintMetricRecord},
    {U"lg", Pass::alone, Gives::layerGroup, {}, {}, {}},
    {U"hp1", Pass::alone, Gives::pointText, kTwoBlanks, {}, MessageId::hintPointRecord},
    {U"hp2", Pass::alone, Gives::pointText, kTwoBlanks, {}, MessageId::hintPointRecord},
    {U"hp3", Pass::alone, Gives::pointText, kThreeBlanks, {}, MessageId::hintPointRecord},
    {U"hp4", Pass::alone, Gives::pointText, kThreeBlanks, {}, MessageId::hintPointRecord},
    {U"ly", Pass::alone, Gives::layer, {}, {}, {}},
    {U"hs", Pass::afterLayerGroup, Gives::numbers, kBlank, kScale, MessageId::hintScaleRecord,
     &DrawingContext::scaleRecord},
    {U"ci", Pass::afterLayerGroup, Gives::numbers, kBlank, kCircle, MessageId::hintCircleRecord,
     &DrawingContext::circleRecord},
};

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

// What to do about a record of the kind; the hints of point records also say
// how many blanks follow the key.
Message hintFor(const RecordKind& kind) {
  return {*kind.hint,
          {plain("key", Text(kind.key)),
           integer("blanks", static_cast<long long>(kind.separator.size()))}};
}

// The number at a place of the record's fields. A missing field is named by
// its role ("exchange record 7 "ci 1 2" lacks the circle's radius"); a field
// that is not a number by its role, or by `valueName` where one is given.
double numberAt(const RecordKind& kind, const Record& record, long long position,
                const Message& role, const std::optional<Message>& valueName) {
  const Message hint = hintFor(kind);
  const std::u32string_view text = fieldOf(
      record.text, kind.separator, position,
      [&] {
        return Message{MessageId::noFieldOfRole,
                       {nested("record", recordName(record)), nested("role", role)}};
      },
      hint);
  return toNumber(
      text,
      [&] {
        if (valueName) {
          return Message{MessageId::valueIn,
                         {nested("value", *valueName), nested("record", recordName(record))}};
        }
        return Message{MessageId::roleIn,
                       {nested("role", role), nested("record", recordName(record))}};
      },
      hint);
}

// The field a text type names: the text type's whole part, narrowed as a
// field's place is.
long long textTypePlace(const Record& record, const Text& textType, Token token,
                        const std::optional<Message>& shiftedTokens) {
  const auto what = [&] {
    return Message{MessageId::tokenNeededByRecord,
                   {nested("token", tokenName(token)), nested("record", recordName(record))}};
  };
  const double whole = std::floor(shiftedTokens ? toNumber(textType, what, *shiftedTokens)
                                                : toNumber(textType, what));
  return toInt32(whole, [&] {
    return Message{MessageId::fieldPosition, {nested("what", recordName(record))}};
  });
}

// The record's numbers, into the context one by one. The text types are the
// label's and the tolerance texts'.
void readNumbers(const RecordKind& kind, const Record& record, const RunParameters* parameters,
                 DrawingContext& context) {
  for (const NumberField& field : kind.fields) {
    switch (field.place) {
      case Place::fixed:
        context.*field.value = numberAt(kind, record, field.position, Message{field.role}, {});
        break;
      case Place::labelTextType:
      case Place::toleranceTextType: {
        const bool label = field.place == Place::labelTextType;
        const long long position = textTypePlace(
            record, label ? parameters->labelTextType : parameters->toleranceTextType,
            label ? Token::labelTextType : Token::toleranceTextType, parameters->shiftedTokens);
        context.*field.value =
            numberAt(kind, record, position, Message{field.role, {integer("type", position)}},
                     Message{label ? MessageId::labelTypeValue : MessageId::toleranceTypeValue});
        break;
      }
      case Place::layerGroup:
        context.*field.value =
            numberAt(kind, record, static_cast<long long>(context.layerGroup) + 1,
                     Message{field.role, {integer("group", context.layerGroup)}}, {});
        break;
    }
  }
}

// The point text of a point record: field 1 of the split on the blanks behind
// its key.
Text pointTextOf(const RecordKind& kind, const Record& record) {
  return Text(fieldOf(
      record.text, kind.separator, 1,
      [&] {
        return Message{MessageId::pointNeedsBlanks,
                       {nested("record", recordName(record)),
                        integer("blanks", static_cast<long long>(kind.separator.size()))}};
      },
      hintFor(kind)));
}

// What the record's last character reads as, the layer group's or the layer's.
double lastCharacterOf(const Record& record, MessageId what) {
  return toNumber(rightChars(record.text, 1), [&] {
    return Message{what, {nested("record", recordName(record))}};
  });
}

void readRecord(const RecordKind& kind, const Record& record, const RunParameters* parameters,
                DrawingContext& context, PointTexts& points) {
  if (kind.lastRecord) {
    context.*kind.lastRecord = record.index;
  }
  switch (kind.gives) {
    case Gives::textMetrics:
    case Gives::numbers:
      readNumbers(kind, record, parameters, context);
      break;
    case Gives::layerGroup:
      context.layerGroup =
          toInt16(std::floor(lastCharacterOf(record, MessageId::layerGroupOf)), [&] {
            return Message{MessageId::layerGroupOf, {nested("record", recordName(record))}};
          });
      break;
    case Gives::layer:
      context.layer = lastCharacterOf(record, MessageId::layerOf);
      break;
    case Gives::pointText:
      points[kind.key] = {&kind, pointTextOf(kind, record)};
      break;
  }
}

// The pass's kinds for every record in file order.
void readRecords(Pass pass, const ExchangeRecords& exchange, const RunParameters* parameters,
                 DrawingContext& context, PointTexts& points) {
  for (std::size_t i = 0; i < exchange.records.size(); ++i) {
    const Record record{i, exchange.records[i]};
    for (const RecordKind& kind : kRecordKinds) {
      const bool passedOver = kind.gives == Gives::textMetrics && !parameters;
      if (kind.pass == pass && !passedOver && hasKey(record.text, kind.key)) {
        readRecord(kind, record, parameters, context, points);
      }
    }
  }
}

// The point of the last record of a point kind: its text split on one blank.
Point pointOf(const PointTexts& points, std::u32string_view key) {
  const auto found = points.find(key);
  if (found == points.end()) {
    fail(FailureKind::subscriptOutOfRange, MessageId::noPointRecord, {plain("key", Text(key))});
  }
  const Text* text = &found->second.text;
  const Message point{MessageId::point, {plain("key", Text(key))}};
  const Message hint = hintFor(*found->second.kind);
  const auto coordinate = [&](long long position, std::u32string_view name, MessageId id) {
    const std::u32string_view field = fieldOf(
        *text, kBlank, position,
        [&] {
          return Message{MessageId::pointLacks,
                         {nested("point", {MessageId::pointWithText,
                                           {nested("point", point), quoted("text", *text)}}),
                          plain("coordinate", Text(name))}};
        },
        hint);
    return toNumber(field, Message{id, {nested("point", point)}}, hint);
  };
  return {coordinate(0, U"x", MessageId::pointX), coordinate(1, U"y", MessageId::pointY)};
}

}  // namespace

ExchangeRecords readExchangeFile(const Text& fileText) {
  const std::vector<std::u32string_view> records =
      readAllFields(fileText, kMaxExchangeRecords, MessageId::tooManyRecords);
  return {std::vector<Text>(records.begin(), records.end())};
}

DrawingContext interpretExchangeRecords(const ExchangeRecords& exchange,
                                        const RunParameters* parameters) {
  DrawingContext context;
  PointTexts points;
  readRecords(Pass::alone, exchange, parameters, context, points);
  readRecords(Pass::afterLayerGroup, exchange, parameters, context, points);
  context.hp2 = pointOf(points, U"hp2");
  context.hp3 = pointOf(points, U"hp3");
  context.hp4 = pointOf(points, U"hp4");
  return context;
}

void requireCircleAndScale(const ExchangeRecords& exchange, const DrawingContext& context) {
  if (!context.circleRecord) {
    fail(FailureKind::subscriptOutOfRange, {MessageId::noCircleRecord},
         {MessageId::hintPickCircle});
  }
  if (!(context.circleRadius > 0)) {
    fail(FailureKind::invalidArgument,
         {MessageId::radiusNotPositive,
          {nested("record",
                  recordName({*context.circleRecord, exchange.records[*context.circleRecord]}))}},
         {MessageId::hintCircleRadius});
  }
  if (!context.scaleRecord) {
    fail(FailureKind::subscriptOutOfRange, {MessageId::noScaleRecord},
         {MessageId::hintDrawingScale});
  }
  if (!(context.drawingScale > 0)) {
    fail(FailureKind::invalidArgument,
         {MessageId::scaleNotPositive,
          {integer("group", context.layerGroup),
           nested("record",
                  recordName({*context.scaleRecord, exchange.records[*context.scaleRecord]}))}},
         {MessageId::hintDrawingScale});
  }
}

}  // namespace diadim
