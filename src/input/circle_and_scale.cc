/*
 * Checks the circle record, its radius, the scale record and the scale in that order, and fails at
 * the first that does not hold. A record must exist before its number is judged, since the message
 * quotes it.
 */
#include "input/circle_and_scale.h"

#include "base/failure.h"

namespace diadim {

namespace {

// The index must lie within the records; index 6 is reported as number 7.
Message recordAt(const ExchangeRecords& records, std::size_t index) {
  return {MessageId::exchangeRecord,
          {integer("number", static_cast<long long>(index) + 1),
           quoted("text", records.records[index])}};
}

}  // namespace

void requireCircleAndScale(const ExchangeRecords& records, const DrawingContext& context) {
  if (!context.circleRecord) {
    fail(FailureKind::subscriptOutOfRange, {MessageId::noCircleRecord},
         {MessageId::hintPickCircle});
  }
  // Negating the comparison refuses NaN too, which a test for <= 0 would let through.
  if (!(context.circleRadius > 0)) {
    fail(FailureKind::invalidArgument,
         {MessageId::radiusNotPositive,
          {nested("record", recordAt(records, *context.circleRecord))}},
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
           nested("record", recordAt(records, *context.scaleRecord))}},
         {MessageId::hintDrawingScale});
  }
}

}  // namespace diadim
