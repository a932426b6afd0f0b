/*
 * Checks a filled drawing context against the records it came from: the records show whether a
 * circle and a scale were given at all, the context whether their values can be used. Both are
 * needed, because a number no record gave is 0 in the context, just like one written as 0. The
 * first failed check ends the function, so a file lacking both is reported for its circle.
 */
#include "input/circle_and_scale.h"

#include <optional>

#include "base/failure.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

// The index of the last record with the key, which the drawing uses.
std::optional<std::size_t> lastRecordWith(const ExchangeRecords& records, std::u32string_view key) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < records.records.size(); ++i) {
    if (hasKey(records.records[i], key)) {
      found = i;
    }
  }
  return found;
}

Message recordAt(const ExchangeRecords& records, std::size_t index) {
  return {MessageId::exchangeRecord,
          {integer("number", static_cast<long long>(index) + 1),
           quoted("text", records.records[index])}};
}

}  // namespace

void requireCircleAndScale(const ExchangeRecords& records, const DrawingContext& context) {
  const std::optional<std::size_t> circle = lastRecordWith(records, U"ci");
  if (!circle) {
    fail(FailureKind::subscriptOutOfRange, {MessageId::noCircleRecord},
         {MessageId::hintPickCircle});
  }
  // The negated comparison also catches a NaN radius, which a test for less than or equal to 0
  // would let through.
  if (!(context.circleRadius > 0)) {
    fail(FailureKind::invalidArgument,
         {MessageId::radiusNotPositive, {nested("record", recordAt(records, *circle))}},
         {MessageId::hintCircleRadius});
  }
  const std::optional<std::size_t> scale = lastRecordWith(records, U"hs");
  if (!scale) {
    fail(FailureKind::subscriptOutOfRange, {MessageId::noScaleRecord},
         {MessageId::hintDrawingScale});
  }
  if (!(context.drawingScale > 0)) {
    fail(FailureKind::invalidArgument,
         {MessageId::scaleNotPositive,
          {integer("group", context.layerGroup), nested("record", recordAt(records, *scale))}},
         {MessageId::hintDrawingScale});
  }
}

}  // namespace diadim
