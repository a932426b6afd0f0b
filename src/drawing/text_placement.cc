#include "drawing/text_placement.h"

#include <algorithm>

#include "base/failure.h"
#include "drawing/record_format.h"
#include "values/wide_characters.h"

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

// A text record's host number is the x of its picked point plus this, added
// as it stands whatever the sign or size of that x, as the host expects it.
constexpr double kHostNumberOffset = 1000;

// The line records of a tall parenthesis. Eight keeps every point of the arc
// a whole eighth of its height, exact in binary, and its corners too slight
// to see at the size of a text.
constexpr int kArcSegments = 8;

double charCountOf(const Text& text) {
  return static_cast<double>(text.size());
}

// Typed deviations and the texts in parentheses are measured character by
// character, as the host pitches them; a class with the deviations of its row
// keeps the reckoning the host has always received.
bool measuredByCharacter(const FitSelection& fit) {
  return fit.deviations && (fit.deviations->inParentheses || !fit.classLabel);
}

// The width of a text of the tolerance text type, character by character.
double toleranceWidth(const DrawingContext& context, const Text& text) {
  return widthByCharacter(text, context.toleranceCharWidth, context.toleranceCharGap);
}

// The widest of the deviation texts that are drawn.
double widestDeviation(const DrawingContext& context, const DeviationTexts& texts) {
  const double lower = toleranceWidth(context, texts.lower);
  return texts.single ? lower : std::max(toleranceWidth(context, texts.upper), lower);
}

// A tall parenthesis from `bottom` to `top`, `width` wide from `x`: a
// parabola through both ends on one side and through the middle height on the
// other, as kArcSegments line records at equal steps of height. `opening`
// bends it out to the left, as "(".
void appendArc(double x, double width, double bottom, double top, bool opening,
               std::vector<Text>& records) {
  const auto pointAt = [&](int step) {
    const double u = (2.0 * step - kArcSegments) / kArcSegments;  // -1 at the bottom, 1 at the top
    const double bend = opening ? width * (u * u) : width * (1 - (u * u));
    return Point{x + bend, bottom + ((top - bottom) * step) / kArcSegments};
  };
  for (int step = 0; step < kArcSegments; ++step) {
    const Point from = pointAt(step);
    const Point to = pointAt(step + 1);
    records.push_back(formatLineRecord(MessageId::parenthesesRecord, from.x, from.y, to.x, to.y));
  }
}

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
  const double upperY =
      context.hp2.y +
      (((context.toleranceCharHeight + parameters.textLift) + kDeviationLineGap) * scale);
  double deviationX = x;
  if (texts.inParentheses) {
    // Each parenthesis takes what one character does, and ")" stands behind
    // the widest text.
    const double parenthesisWidth = toleranceWidth(context, U"(") * scale;
    deviationX = x + parenthesisWidth;
    const double closingX = deviationX + (widestDeviation(context, texts) * scale);
    if (texts.single) {
      placement.parentheses = {
          formatTextRecord(MessageId::parenthesesRecord, x, lowerY, hostNumber, U"("),
          formatTextRecord(MessageId::parenthesesRecord, closingX, lowerY, hostNumber, U")")};
    } else {
      // Stacked texts get one pair as tall as both lines, from the lower
      // baseline to the top of the upper text, as wide as the glyph.
      const double glyphWidth = (context.toleranceCharWidth / 2) * scale;
      const double top = upperY + (context.toleranceCharHeight * scale);
      appendArc(x, glyphWidth, lowerY, top, true, placement.parentheses);
      appendArc(closingX, glyphWidth, lowerY, top, false, placement.parentheses);
    }
  }
  if (!texts.single) {
    placement.upperRecord = formatTextRecord(MessageId::upperDeviationRecord, deviationX, upperY,
                                             hostNumber, texts.upper);
  }
  placement.lowerRecord = formatTextRecord(
      texts.single ? MessageId::singleDeviationRecord : MessageId::lowerDeviationRecord, deviationX,
      lowerY, hostNumber, texts.lower);
}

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
// both labels. On the left they end at hp4; the texts measured character by
// character stand as on the right, and the deviations of a class's row follow
// the class label directly.
ShelfXs shelfXs(const DrawingContext& context, const DiameterLabel& label,
                const std::optional<FitSelection>& fit, const FitWidths& widths) {
  const double scale = context.drawingScale;
  const double hp4 = context.hp4.x;
  const double blockWidth = widths.toleranceBlockWidth;
  // The diameter label belongs to hp3, and so does the class label on the
  // right; the class label on the left and the deviations to hp4.
  const bool onTheRight = context.hp2.x < hp4;
  const double classHostNumber = (onTheRight ? context.hp3.x : hp4) + kHostNumberOffset;
  if (onTheRight || (fit && measuredByCharacter(*fit))) {
    const double start = onTheRight ? hp4 : (hp4 - (label.labelWidth * scale)) - blockWidth;
    return {onTheRight ? context.hp2.x : start,
            onTheRight ? (hp4 + (label.labelWidth * scale)) + blockWidth : context.hp2.x,
            start,
            start + ((label.labelWidth + kClassLabelGap) * scale),
            classHostNumber,
            start + (((label.labelWidth + widths.classLabelWidth) + kDeviationGap) * scale)};
  }
  return {(hp4 - (label.labelWidth * scale)) - blockWidth,
          context.hp2.x,
          (hp4 - ((label.labelWidth + kClassLabelGap) * scale)) - blockWidth,
          hp4 - blockWidth,
          classHostNumber,
          hp4 - (blockWidth - (widths.classLabelWidth * scale))};
}

}  // namespace

FitWidths measureFit(const DrawingContext& context, const Text& fitClass, const FitSelection& fit) {
  FitWidths widths;
  if (fit.classLabel) {
    const double labelChars = charCountOf(*fit.classLabel);
    widths.classLabelWidth =
        ((context.labelCharWidth / 2) * labelChars) + (context.labelCharGap * (labelChars - 1));
  }
  if (measuredByCharacter(fit)) {
    const double parentheses = fit.deviations->inParentheses ? toleranceWidth(context, U"()") : 0;
    widths.toleranceBlockWidth = (((widths.classLabelWidth + kDeviationGap) + parentheses) +
                                  widestDeviation(context, *fit.deviations)) *
                                 context.drawingScale;
    return widths;
  }
  // The block counts the characters of the class as given, not of its label
  // (2 for 5j, 5 for H7/g6), and half a character for each of the wider
  // deviation's.
  const double halfWidth = context.toleranceCharWidth / 2;
  double block = halfWidth * charCountOf(fitClass);
  if (fit.deviations) {
    block += halfWidth *
             std::max(charCountOf(fit.deviations->upper), charCountOf(fit.deviations->lower));
  }
  widths.toleranceBlockWidth = (block + widths.classLabelWidth) * context.drawingScale;
  return widths;
}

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
