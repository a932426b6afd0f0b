#include "drawing/text_placement.h"

#include "drawing/record_format.h"
#include "values/checked_arithmetic.h"

namespace diadim {

namespace {

// Each coordinate of the layout, checked so that no infinite value reaches a
// record.
double at(double value) {
  return finite(value, {MessageId::textPosition});
}

}  // namespace

TextPlacement placeTexts(const DrawingContext& c, const RunParameters& p,
                         const DiameterLabel& label, const FitSelection& fit) {
  TextPlacement t;
  if (c.hp2X == c.hp4X) {
    return t;
  }
  // Deviations typed on the command line have no class label, a combined fit
  // no deviations: their records stay empty lines.
  const bool withClassRecord = fit.kind != FitKind::typedDeviations;
  const bool withDeviationRecords = fit.kind != FitKind::combinedFit;
  const double S = c.drawingScale;
  const bool single = fit.singleTolerance == 1;
  const double baseY = at(c.hp2Y + (p.textLift * S));
  const double upperY = at(c.hp2Y + (((c.toleranceCharHeight + p.textLift) + 0.2) * S));
  const double singleY =
      at(c.hp2Y + ((((c.labelCharHeight / 2) + p.textLift) - (c.toleranceCharHeight / 2)) * S));
  const double lowerY = single ? singleY : baseY;
  const double labelThird = at(c.hp3X + 1000);
  const double toleranceThird = at(c.hp4X + 1000);

  if (c.hp2X < c.hp4X) {
    t.textSide = TextSide::right;
    t.shelfLine = formatLineRecord(
        c.hp2X, c.hp2Y, at((c.hp4X + (label.labelWidth * S)) + fit.toleranceBlockWidth), c.hp2Y);
    t.labelRecord = formatTextRecord(c.hp4X, baseY, labelThird, U"\"" + label.labelText);
    if (withClassRecord) {
      t.classRecord = formatTextRecord(at(c.hp4X + ((label.labelWidth + 0.2) * S)), baseY,
                                       labelThird, U"\"" + fit.classLabel);
    }
    const double toleranceX = at(c.hp4X + (((label.labelWidth + fit.classLabelWidth) + 0.5) * S));
    if (withDeviationRecords) {
      if (!single) {
        t.upperRecord = formatTextRecord(toleranceX, upperY, toleranceThird, fit.upperText);
      }
      t.lowerRecord = formatTextRecord(toleranceX, lowerY, toleranceThird, fit.lowerText);
    }
  } else if (c.hp2X > c.hp4X) {
    t.textSide = TextSide::left;
    t.shelfLine = formatLineRecord(at((c.hp4X - (label.labelWidth * S)) - fit.toleranceBlockWidth),
                                   c.hp2Y, c.hp2X, c.hp2Y);
    t.labelRecord =
        formatTextRecord(at((c.hp4X - ((label.labelWidth + 0.2) * S)) - fit.toleranceBlockWidth),
                         baseY, labelThird, U"\"" + label.labelText);
    if (withClassRecord) {
      t.classRecord = formatTextRecord(at(c.hp4X - fit.toleranceBlockWidth), baseY, toleranceThird,
                                       U"\"" + fit.classLabel);
    }
    const double toleranceX = at(c.hp4X - (fit.toleranceBlockWidth - (fit.classLabelWidth * S)));
    if (withDeviationRecords) {
      if (!single) {
        t.upperRecord = formatTextRecord(toleranceX, upperY, toleranceThird, fit.upperText);
      }
      t.lowerRecord = formatTextRecord(toleranceX, lowerY, toleranceThird, fit.lowerText);
    }
  }
  return t;
}

}  // namespace diadim
