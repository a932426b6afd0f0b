#include "drawing/text_placement.h"

#include <algorithm>

#include "drawing/record_format.h"
#include "values/checked_arithmetic.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

// The gaps on the shelf: between the diameter label and the class label,
// between the deviation texts above each other, and before the deviation texts
// on the right side. They are paper units, multiplied by the drawing scale like
// the character sizes, so that the dimension looks the same when printed at
// any scale.
constexpr double kClassLabelGap = 0.2;
constexpr double kDeviationLineGap = 0.2;
constexpr double kDeviationGap = 0.5;
// Between the class label and "(" on the left side: the gap the right side
// leaves between them (kDeviationGap behind the label, kClassLabelGap of it
// before the class label).
constexpr double kOpeningGap = 0.3;

// Added to a point's x to make a text record's third number. It is added as it
// stands, whatever the sign or size of that x: the host reads the number as
// written, and the answer must match the records it expects byte for byte.
constexpr double kThirdNumberOffset = 1000;

// Each coordinate of the layout, checked so that no infinite value reaches a
// record.
double at(double value) {
  return finite(value, {MessageId::textPosition});
}

}  // namespace

FitWidths measureFit(const DrawingContext& c, const FitRequest& request,
                     const std::optional<FitSelection>& fit) {
  if (!fit) {
    return {};
  }
  FitWidths widths;
  const auto widest =
      static_cast<double>(std::max(charCount(fit->upperText), charCount(fit->lowerText)));
  if (fit->kind == FitKind::typedDeviations) {
    // No class label: the block is the deviation texts, which stand
    // kDeviationGap behind the label, so that the shelf reaches their end.
    widths.toleranceBlockWidth =
        finite((((c.toleranceCharWidth / 2) * widest) + kDeviationGap) * c.drawingScale,
               {MessageId::deviationTextsWidth});
    return widths;
  }
  const auto labelChars = static_cast<double>(charCount(fit->classLabel));
  widths.classLabelWidth =
      finite(((c.labelCharWidth / 2) * labelChars) + (c.labelCharGap * (labelChars - 1)),
             {MessageId::classLabelWidth});
  // The characters of the class as given, not of its label: 2 for 5j, 5 for
  // H7/g6.
  const auto classChars = static_cast<double>(charCount(request.fitClass));
  if (fit->kind == FitKind::combinedFit) {
    widths.toleranceBlockWidth = finite(
        (((c.toleranceCharWidth / 2) * classChars) + widths.classLabelWidth) * c.drawingScale,
        {MessageId::deviationTextsWidth});
    return widths;
  }
  if (fit->inParentheses) {
    // One deviation character for each parenthesis, and the text type's gap
    // before ")".
    widths.toleranceBlockWidth = finite((((((c.toleranceCharWidth / 2) * classChars) +
                                           ((c.toleranceCharWidth / 2) * (widest + 2))) +
                                          widths.classLabelWidth) +
                                         c.toleranceCharGap) *
                                            c.drawingScale,
                                        {MessageId::deviationTextsWidth});
    return widths;
  }
  widths.toleranceBlockWidth =
      finite(((((c.toleranceCharWidth / 2) * classChars) + ((c.toleranceCharWidth / 2) * widest)) +
              widths.classLabelWidth) *
                 c.drawingScale,
             {MessageId::deviationTextsWidth});
  return widths;
}

TextPlacement placeTexts(const DrawingContext& c, const RunParameters& p,
                         const DiameterLabel& label, const std::optional<FitSelection>& fit,
                         const FitWidths& widths) {
  TextPlacement t;
  if (c.hp2.x == c.hp4.x) {
    return t;
  }
  const double S = c.drawingScale;
  const bool single = fit && fit->singleTolerance;
  // Without a selected row the class record shows the bare quote, the
  // deviation records no text at all.
  const Text classLabel = fit ? fit->classLabel : Text();
  const std::optional<Text> upperText = fit ? std::optional(fit->upperText) : std::nullopt;
  const std::optional<Text> lowerText = fit ? std::optional(fit->lowerText) : std::nullopt;
  const double blockWidth = widths.toleranceBlockWidth;
  // Deviations typed on the command line have no class label, a combined fit
  // no deviations: their records stay empty lines.
  const bool withClassRecord = !fit || fit->kind != FitKind::typedDeviations;
  const bool withDeviationRecords = !fit || fit->kind != FitKind::combinedFit;
  const double baseY = at(c.hp2.y + (p.textLift * S));
  const double upperY =
      at(c.hp2.y + (((c.toleranceCharHeight + p.textLift) + kDeviationLineGap) * S));
  const double singleY =
      at(c.hp2.y + ((((c.labelCharHeight / 2) + p.textLift) - (c.toleranceCharHeight / 2)) * S));
  const double lowerY = single ? singleY : baseY;
  const double labelThird = at(c.hp3.x + kThirdNumberOffset);
  const double toleranceThird = at(c.hp4.x + kThirdNumberOffset);
  const bool inParentheses = fit && fit->inParentheses;
  const double parenthesisWidth = (c.toleranceCharWidth / 2) * S;
  // The parentheses at x, the first deviation character's place, and the
  // deviations' x behind "(".
  const auto placeParentheses = [&](double x) {
    if (!inParentheses) {
      return x;
    }
    const auto widest =
        static_cast<double>(std::max(charCount(fit->upperText), charCount(fit->lowerText)));
    t.openingRecord = formatTextRecord(x, lowerY, toleranceThird, Text(U"("));
    t.closingRecord = formatTextRecord(
        at(x + ((((c.toleranceCharWidth / 2) * (widest + 1)) + c.toleranceCharGap) * S)), lowerY,
        toleranceThird, Text(U")"));
    return at(x + parenthesisWidth);
  };

  if (c.hp2.x < c.hp4.x) {
    t.textSide = TextSide::right;
    t.shelfLine = formatLineRecord(c.hp2.x, c.hp2.y,
                                   at((c.hp4.x + (label.labelWidth * S)) + blockWidth), c.hp2.y);
    t.labelRecord = formatTextRecord(c.hp4.x, baseY, labelThird, label.labelText);
    if (withClassRecord) {
      t.classRecord = formatTextRecord(at(c.hp4.x + ((label.labelWidth + kClassLabelGap) * S)),
                                       baseY, labelThird, classLabel);
    }
    const double toleranceX = placeParentheses(
        at(c.hp4.x + (((label.labelWidth + widths.classLabelWidth) + kDeviationGap) * S)));
    if (withDeviationRecords) {
      if (!single) {
        t.upperRecord = formatTextRecord(toleranceX, upperY, toleranceThird, upperText);
      }
      t.lowerRecord = formatTextRecord(toleranceX, lowerY, toleranceThird, lowerText);
    }
  } else if (c.hp2.x > c.hp4.x) {
    t.textSide = TextSide::left;
    t.shelfLine = formatLineRecord(at((c.hp4.x - (label.labelWidth * S)) - blockWidth), c.hp2.y,
                                   c.hp2.x, c.hp2.y);
    t.labelRecord =
        formatTextRecord(at((c.hp4.x - ((label.labelWidth + kClassLabelGap) * S)) - blockWidth),
                         baseY, labelThird, label.labelText);
    if (withClassRecord) {
      t.classRecord = formatTextRecord(at(c.hp4.x - blockWidth), baseY, toleranceThird, classLabel);
    }
    const double toleranceX =
        inParentheses ? placeParentheses(at(
                            c.hp4.x - (blockWidth - ((widths.classLabelWidth + kOpeningGap) * S))))
                      : at(c.hp4.x - (blockWidth - (widths.classLabelWidth * S)));
    if (withDeviationRecords) {
      if (!single) {
        t.upperRecord = formatTextRecord(toleranceX, upperY, toleranceThird, upperText);
      }
      t.lowerRecord = formatTextRecord(toleranceX, lowerY, toleranceThird, lowerText);
    }
  }
  return t;
}

}  // namespace diadim
