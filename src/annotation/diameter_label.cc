#include "annotation/diameter_label.h"

#include "values/checked_arithmetic.h"
#include "values/number_text.h"
#include "values/rounding.h"
#include "values/wide_characters.h"

namespace diadim {

namespace {

constexpr char32_t kTimes = U'\u00D7';  // ×, 0x81 0x7E in code page 932

// The count before the mark, 4×, its digits widened in wide mode; nothing for
// a count of 0 or 1.
Text countPrefix(const RunParameters& p) {
  if (p.diameterCount < 2) {
    return {};
  }
  const Text digits = toText(static_cast<std::int32_t>(p.diameterCount));
  return (p.labelWidthMode == 1 ? toWide(digits) : digits) + kTimes;
}

// Whether code page 932 writes the character in one byte: ASCII and the
// half-width katakana. Every other character takes two, or is one the code
// page cannot write, which the host shows no narrower.
bool takesOneByte(char32_t c) {
  return c <= U'\x7F' || (c >= U'\uFF61' && c <= U'\uFF9F');
}

// The width the extra text and the count take beside the number: half a
// character for each one-byte character, a whole one for each other, and a gap
// after each.
double addedTextWidth(const Text& addedText, double charWidth, double charGap) {
  double oneByte = 0;
  double others = 0;
  for (const char32_t c : addedText) {
    (takesOneByte(c) ? oneByte : others) += 1;
  }
  return (((charWidth / 2) * oneByte) + (charWidth * others)) + (charGap * (oneByte + others));
}

}  // namespace

double NominalDiameter::value() {
  if (!value_) {
    const double diameter = finite(2 * radius_, {MessageId::circleDiameter});
    const std::int32_t decimals =
        toInt32(decimals_, [] { return tokenName(Token::labelDecimals); });
    value_ = roundHalfEven(diameter, decimals);
  }
  return *value_;
}

DiameterLabel composeDiameterLabel(const RunParameters& p, const DrawingContext& c,
                                   NominalDiameter& diameter) {
  DiameterLabel label;
  label.labelText = toText(diameter.value());

  const double charWidth = c.labelCharWidth;
  const double charGap = c.labelCharGap;
  const bool measured = p.labelWidthMode == 0 || p.labelWidthMode == 1;
  if (p.labelWidthMode == 0) {
    const auto chars = static_cast<double>((label.labelText + p.labelMark).size());
    label.labelWidth = finite((charWidth + (chars * charWidth) / 2) + chars * charGap,
                              {MessageId::diameterLabelWidth});
  } else if (p.labelWidthMode == 1) {
    // The wide text repeats the mark behind the number, and the width counts
    // the narrow mark once more.
    label.labelText = toWide(label.labelText + p.labelMark);
    const auto chars = static_cast<double>((label.labelText + p.labelMark).size());
    label.labelWidth =
        finite((charWidth + chars * charWidth) + chars * charGap, {MessageId::diameterLabelWidth});
  }
  // The count and the extra text stand on the shelf too, before or after the
  // number, so that the class label and the deviations begin behind them.
  const Text count = countPrefix(p);
  if (measured && !(count.empty() && p.extraText.empty())) {
    label.labelWidth =
        finite(label.labelWidth + addedTextWidth(count + p.extraText, charWidth, charGap),
               {MessageId::diameterLabelWidth});
  }

  if (p.extraTextPlacement == 0) {
    label.labelText = p.labelMark + p.extraText + label.labelText;
  } else {
    label.labelText = p.labelMark + label.labelText + p.extraText;
  }
  label.labelText = count + label.labelText;
  return label;
}

}  // namespace diadim
