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
Text countPrefix(const RunParameters& parameters) {
  if (parameters.diameterCount < 2) {
    return {};
  }
  const Text digits = toText(static_cast<std::int32_t>(parameters.diameterCount));
  return (parameters.labelWidthMode == 1 ? toWide(digits) : digits) + kTimes;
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

DiameterLabel composeDiameterLabel(const RunParameters& parameters, const DrawingContext& context,
                                   NominalDiameter& diameter) {
  Text number = toText(diameter.value());
  const double charWidth = context.labelCharWidth;
  const double charGap = context.labelCharGap;
  const bool wide = parameters.labelWidthMode == 1;
  if (wide) {
    // The wide text repeats the mark behind the number, and the width counts
    // the narrow mark once more.
    number = toWide(number + parameters.labelMark);
  }
  const Text count = countPrefix(parameters);
  double width = 0;
  if (parameters.labelWidthMode == 0 || wide) {
    const auto chars = static_cast<double>((number + parameters.labelMark).size());
    const double shown = wide ? charWidth + chars * charWidth : charWidth + (chars * charWidth) / 2;
    // The count and the extra text stand on the shelf too, before or after the
    // number, so that the class label and the deviations begin behind them.
    width = finite((shown + chars * charGap) +
                       widthByCharacter(count + parameters.extraText, charWidth, charGap),
                   {MessageId::diameterLabelWidth});
  }
  const Text& extra = parameters.extraText;
  return {count + parameters.labelMark +
              (parameters.extraTextPlacement == 0 ? extra + number : number + extra),
          width};
}

}  // namespace diadim
