#include "annotation/diameter_label.h"

#include <algorithm>

#include "values/checked_arithmetic.h"
#include "values/number_text.h"
#include "values/rounding.h"
#include "values/text_cutting.h"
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
// half-width katakana.
bool isOneByte(char32_t c) {
  return c < 0x80 || (c >= U'\uFF61' && c <= U'\uFF9F');
}

// The width a text adds to the label: half a character width for each
// character of one byte, a whole one for each other, and a gap after each.
double addedWidth(const Text& text, double w, double g) {
  const auto oneByte = static_cast<double>(std::count_if(text.begin(), text.end(), isOneByte));
  const double others = static_cast<double>(text.size()) - oneByte;
  return (((w / 2) * oneByte) + (w * others)) + (g * (oneByte + others));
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

  const double w = c.labelCharWidth;
  const double g = c.labelCharGap;
  if (p.labelWidthMode == 0) {
    const auto n = static_cast<double>(charCount(label.labelText + p.labelMark));
    label.labelWidth = finite((w + (n * w) / 2) + n * g, {MessageId::diameterLabelWidth});
  } else if (p.labelWidthMode == 1) {
    label.labelText = toWide(label.labelText + p.labelMark);
    const auto m = static_cast<double>(charCount(label.labelText + p.labelMark));
    label.labelWidth = finite((w + m * w) + m * g, {MessageId::diameterLabelWidth});
  }

  const Text count = countPrefix(p);
  if (!count.empty() && (p.labelWidthMode == 0 || p.labelWidthMode == 1)) {
    label.labelWidth =
        finite(label.labelWidth + addedWidth(count, w, g), {MessageId::diameterLabelWidth});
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
