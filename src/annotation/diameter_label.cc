#include "annotation/diameter_label.h"

#include "values/checked_arithmetic.h"
#include "values/number_text.h"
#include "values/rounding.h"
#include "values/text_cutting.h"
#include "values/wide_characters.h"

namespace diadim {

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

  if (p.extraTextPlacement == 0) {
    label.labelText = p.labelMark + p.extraText + label.labelText;
  } else {
    label.labelText = p.labelMark + label.labelText + p.extraText;
  }
  return label;
}

}  // namespace diadim
