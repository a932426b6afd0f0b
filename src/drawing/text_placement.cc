#include "drawing/text_placement.h"

#include <algorithm>

#include "base/failure.h"
#include "drawing/record_format.h"

namespace diadim {

namespace {

// The gaps on the shelf: between the diameter label and the class label,
// between the deviation texts above each other, and before the deviation texts
// on the right side, or before them where there is no class label. They are
// paper units, multiplied by the drawing scale like the character sizes, so
// that the dimension looks the same when printed at any scale.
constexpr double kClassLabelGap = 0.2;
constexpr double kDeviationLineGap = 0.2;
constexpr double kDeviationGap = 0.5;
// Between the class label and "(" on the left side: the gap the right side
// leaves between them (kDeviationGap behind the label, kClassLabelGap of it
// before the class label).
constexpr double kOpeningGap = 0.3;

// A text record's host number is the x of its picked point plus this, added
// as it stands whatever the sign or size of that x, as the host expects it.
constexpr double kHostNumberOffset = 1000;

double charCountOf(const Text& text) {
  return static_cast<double>(text.size());
}

}  // namespace

FitWidths measureFit(const DrawingContext& context, const Text& fitClass, const FitSelection& fit) {
  FitWidths widths;
  const double halfWidth = context.toleranceCharWidth / 2;
  // The block counts the characters of the class as given, not of its label:
  // 2 for 5j, 5 for H7/g6.
  std::optional<double> block;
  if (fit.classLabel) {
    const double labelChars = charCountOf(*fit.classLabel);
    widths.classLabelWidth =
        ((context.labelCharWidth / 2) * labelChars) + (context.labelCharGap * (labelChars - 1));
    block = halfWidth * charCountOf(fitClass);
  }
  const bool inParentheses = fit.deviations && fit.deviations->inParentheses;
  if (fit.deviations) {
    // Parentheses count as one deviation character each.
    const double widest =
        std::max(charCountOf(fit.deviations->upper), charCountOf(fit.deviations->lower)) +
        (inParentheses ? 2 : 0);
    block = block ? *block + (halfWidth * widest) : halfWidth * widest;
  }
  if (block) {
    // Without a class label the deviation texts stand kDeviationGap behind
    // the diameter label, and the shelf reaches their end; in parentheses,
    // also the text type's gap before ")".
    const double behind = fit.classLabel ? widths.classLabelWidth : kDeviationGap;
    const double width =
        inParentheses ? (*block + behind) + context.toleranceCharGap : *block + behind;
    widths.toleranceBlockWidth = width * context.drawingScale;
  }
  return widths;
}

namespace {

// The deviation records at x, stacked or single; the upper one stays empty for
// a single text. In parentheses, x is that of "(", and the deviations follow it.
void placeDeviations(const DrawingContext& context, const RunParameters& parameters,
                     const DeviationTexts& texts, double x, TextPlacement& placement) {
  const double scale = context.drawingScale;
  const double hostNumber = context.hp4.x + kHostNumberOffset;
  // A single text is centred on the diameter label's height.
  const double lowerY =
      texts.single ? context.hp2.y + ((((context.labelCharHeight / 2) + parameters.textLift) -
                                       (context.toleranceCharHeight / 2)) *
                                      scale)
                   : context.hp2.y + (parameters.textLift * scale);
  double deviationX = x;
  if (texts.inParentheses) {
    const double halfWidth = context.toleranceCharWidth / 2;
    const double widest = std::max(charCountOf(texts.upper), charCountOf(texts.lower));
    placement.openingRecord =
        formatTextRecord(MessageId::parenthesesRecord, x, lowerY, hostNumber, Text(U"("));
    placement.closingRecord =
        formatTextRecord(MessageId::parenthesesRecord,
                         x + (((halfWidth * (widest + 1)) + context.toleranceCharGap) * scale),
                         lowerY, hostNumber, Text(U")"));
    deviationX = x + (halfWidth * scale);
  }
  if (texts.single) {
    placement.lowerRecord = formatTextRecord(MessageId::singleDeviationRecord, deviationX, lowerY,
                                             hostNumber, texts.lower);
    return;
  }
  const double upperY =
      context.hp2.y +
      (((context.toleranceCharHeight + parameters.textLift) + kDeviationLineGap) * scale);
  placement.upperRecord = formatTextRecord(MessageId::upperDeviationRecord, deviationX, upperY,
                                           hostNumber, texts.upper);
  placement.lowerRecord = formatTextRecord(MessageId::lowerDeviationRecord, deviationX, lowerY,
                                           hostNumber, texts.lower);
}

}  // namespace

namespace {

// Where the records of one side stand along the shelf.
struct ShelfXs {
  double shelfFrom;
  double shelfTo;
  double label;
  double classLabel;
  double classHostNumber;
  double deviations;
};

// On the right the texts begin at hp4: the deviations kDeviationGap behind
// both labels. On the left they end at hp4: the deviations follow the class
// label directly (or kOpeningGap behind it, in parentheses).
ShelfXs shelfXs(const DrawingContext& context, const DiameterLabel& label,
                const std::optional<FitSelection>& fit, const FitWidths& widths) {
  const double scale = context.drawingScale;
  const double hp4 = context.hp4.x;
  const double blockWidth = widths.toleranceBlockWidth;
  // The diameter label belongs to hp3, and so does the class label on the
  // right; the class label on the left and the deviations to hp4.
  const double hp3Number = context.hp3.x + kHostNumberOffset;
  if (context.hp2.x < hp4) {
    return {context.hp2.x,
            (hp4 + (label.labelWidth * scale)) + blockWidth,
            hp4,
            hp4 + ((label.labelWidth + kClassLabelGap) * scale),
            hp3Number,
            hp4 + (((label.labelWidth + widths.classLabelWidth) + kDeviationGap) * scale)};
  }
  const bool inParentheses = fit && fit->deviations && fit->deviations->inParentheses;
  const double behindClassLabel =
      inParentheses ? widths.classLabelWidth + kOpeningGap : widths.classLabelWidth;
  return {(hp4 - (label.labelWidth * scale)) - blockWidth,
          context.hp2.x,
          (hp4 - ((label.labelWidth + kClassLabelGap) * scale)) - blockWidth,
          hp4 - blockWidth,
          hp4 + kHostNumberOffset,
          hp4 - (blockWidth - (behindClassLabel * scale))};
}

}  // namespace

TextPlacement placeTexts(const DrawingContext& context, const RunParameters& parameters,
                         const DiameterLabel& label, const std::optional<FitSelection>& fit,
                         const FitWidths& widths) {
  if (context.hp2.x == context.hp4.x) {
    fail(FailureKind::invalidArgument, {MessageId::hp4AboveHp2}, {MessageId::hintHp4Side});
  }
  const ShelfXs xs = shelfXs(context, label, fit, widths);
  const double baseY = context.hp2.y + (parameters.textLift * context.drawingScale);
  TextPlacement placement;
  placement.shelfLine = formatLineRecord(MessageId::shelfLineRecord, xs.shelfFrom, context.hp2.y,
                                         xs.shelfTo, context.hp2.y);
  placement.labelRecord = formatTextRecord(MessageId::diameterTextRecord, xs.label, baseY,
                                           context.hp3.x + kHostNumberOffset, label.labelText);
  if (fit && fit->classLabel) {
    placement.classRecord = formatTextRecord(MessageId::classLabelRecord, xs.classLabel, baseY,
                                             xs.classHostNumber, *fit->classLabel);
  }
  if (fit && fit->deviations) {
    placeDeviations(context, parameters, *fit->deviations, xs.deviations, placement);
  }
  return placement;
}

}  // namespace diadim
