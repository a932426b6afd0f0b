#include "drawing/text_placement.h"

#include <algorithm>

#include "drawing/record_format.h"
#include "values/checked_arithmetic.h"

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

// Added to a point's x to make a text record's third number. It is added as it
// stands, whatever the sign or size of that x: the host reads the number as
// written, and the answer must match the records it expects byte for byte.
constexpr double kThirdNumberOffset = 1000;

// Each coordinate of the layout, checked so that no infinite value reaches a
// record.
double at(double value) {
  return finite(value, {MessageId::textPosition});
}

double charCountOf(const Text& text) {
  return static_cast<double>(text.size());
}

}  // namespace

FitWidths measureFit(const DrawingContext& c, const FitRequest& request, const FitSelection& fit) {
  FitWidths widths;
  const double halfWidth = c.toleranceCharWidth / 2;
  // The block counts the characters of the class as given, not of its label:
  // 2 for 5j, 5 for H7/g6.
  std::optional<double> block;
  if (fit.classLabel) {
    const double labelChars = charCountOf(*fit.classLabel);
    widths.classLabelWidth =
        finite(((c.labelCharWidth / 2) * labelChars) + (c.labelCharGap * (labelChars - 1)),
               {MessageId::classLabelWidth});
    block = halfWidth * charCountOf(request.fitClass);
  }
  const bool inParentheses = fit.deviations && fit.deviations->inParentheses;
  if (fit.deviations) {
    // Parentheses count as one deviation character each.
    const double widest =
        std::max(charCountOf(fit.deviations->upper), charCountOf(fit.deviations->lower)) +
        (inParentheses ? 2 : 0);
    block = block ? *block + (halfWidth * widest) : halfWidth * widest;
  }
  if (!block) {
    return widths;
  }
  // Without a class label the deviation texts stand kDeviationGap behind the
  // diameter label, and the shelf reaches their end.
  const double behind = fit.classLabel ? widths.classLabelWidth : kDeviationGap;
  // In parentheses, also the text type's gap before ")".
  const double width = inParentheses ? (*block + behind) + c.toleranceCharGap : *block + behind;
  widths.toleranceBlockWidth = finite(width * c.drawingScale, {MessageId::deviationTextsWidth});
  return widths;
}

namespace {

// The deviation records at x, stacked or single; the upper one stays empty for
// a single text. In parentheses, x is that of "(", and the deviations follow it.
void placeDeviations(const DrawingContext& c, const RunParameters& p, const DeviationTexts& texts,
                     double x, TextPlacement& placement) {
  const double scale = c.drawingScale;
  const double third = at(c.hp4.x + kThirdNumberOffset);
  // A single text is centred on the diameter label's height.
  const double lowerY =
      texts.single
          ? at(c.hp2.y +
               ((((c.labelCharHeight / 2) + p.textLift) - (c.toleranceCharHeight / 2)) * scale))
          : at(c.hp2.y + (p.textLift * scale));
  double deviationX = x;
  if (texts.inParentheses) {
    const double halfWidth = c.toleranceCharWidth / 2;
    const double widest = std::max(charCountOf(texts.upper), charCountOf(texts.lower));
    placement.openingRecord = formatTextRecord(x, lowerY, third, Text(U"("));
    placement.closingRecord =
        formatTextRecord(at(x + (((halfWidth * (widest + 1)) + c.toleranceCharGap) * scale)),
                         lowerY, third, Text(U")"));
    deviationX = at(x + (halfWidth * scale));
  }
  if (!texts.single) {
    const double upperY =
        at(c.hp2.y + (((c.toleranceCharHeight + p.textLift) + kDeviationLineGap) * scale));
    placement.upperRecord = formatTextRecord(deviationX, upperY, third, texts.upper);
  }
  placement.lowerRecord = formatTextRecord(deviationX, lowerY, third, texts.lower);
}

}  // namespace

TextPlacement placeTexts(const DrawingContext& c, const RunParameters& p,
                         const DiameterLabel& label, const std::optional<FitSelection>& fit,
                         const FitWidths& widths) {
  TextPlacement placement;
  if (fit && fit->deviations && fit->deviations->inParentheses) {
    placement.openingRecord = Text();
    placement.closingRecord = Text();
  }
  if (c.hp2.x == c.hp4.x) {
    return placement;
  }
  const double scale = c.drawingScale;
  const double blockWidth = widths.toleranceBlockWidth;
  const double baseY = at(c.hp2.y + (p.textLift * scale));
  const double labelThird = at(c.hp3.x + kThirdNumberOffset);
  const bool onTheRight = c.hp2.x < c.hp4.x;
  double deviationX = 0;
  if (onTheRight) {
    placement.shelfLine = formatLineRecord(
        c.hp2.x, c.hp2.y, at((c.hp4.x + (label.labelWidth * scale)) + blockWidth), c.hp2.y);
    placement.labelRecord = formatTextRecord(c.hp4.x, baseY, labelThird, label.labelText);
    if (fit && fit->classLabel) {
      placement.classRecord =
          formatTextRecord(at(c.hp4.x + ((label.labelWidth + kClassLabelGap) * scale)), baseY,
                           labelThird, *fit->classLabel);
    }
    if (fit && fit->deviations) {
      deviationX =
          at(c.hp4.x + (((label.labelWidth + widths.classLabelWidth) + kDeviationGap) * scale));
    }
  } else {
    placement.shelfLine = formatLineRecord(at((c.hp4.x - (label.labelWidth * scale)) - blockWidth),
                                           c.hp2.y, c.hp2.x, c.hp2.y);
    placement.labelRecord =
        formatTextRecord(at((c.hp4.x - ((label.labelWidth + kClassLabelGap) * scale)) - blockWidth),
                         baseY, labelThird, label.labelText);
    if (fit && fit->classLabel) {
      placement.classRecord = formatTextRecord(at(c.hp4.x - blockWidth), baseY,
                                               at(c.hp4.x + kThirdNumberOffset), *fit->classLabel);
    }
    if (fit && fit->deviations) {
      const double behind = fit->deviations->inParentheses ? widths.classLabelWidth + kOpeningGap
                                                           : widths.classLabelWidth;
      deviationX = at(c.hp4.x - (blockWidth - (behind * scale)));
    }
  }
  if (fit && fit->deviations) {
    placeDeviations(c, p, *fit->deviations, deviationX, placement);
  }
  return placement;
}

}  // namespace diadim
