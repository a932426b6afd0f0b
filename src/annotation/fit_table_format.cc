/*
 * Converts between class labels and the short js codes, matches rows to a class, and checks and
 * writes row text. classLabelOf holds the shorthand rule: isRowOfClass compares longer classes
 * through it, and codeOf accepts a short code only if it maps back. No state is kept between
 * calls.
 */
#include "annotation/fit_table_format.h"

#include "input/tolerance_form.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim {

Text classLabelOf(std::u32string_view code) {
  if (code.size() == 2 && code[0] >= U'5' && code[0] <= U'9' &&
      (code[1] == U'j' || code[1] == U'J')) {
    return Text(code[1] == U'j' ? U"js" : U"JS") + code[0];
  }
  return Text(code);
}

bool isRowOfClass(std::u32string_view row, std::u32string_view fitClass) {
  if (fitClass.size() <= 2) {
    // The cut stops at the row's end, so class h matches only the row "h", not h7/30, and an empty
    // class only an empty row.
    return row.substr(0, 2) == fitClass;
  }
  const Fields code = splitText(row, std::u32string_view(&kFitFieldSeparator, 1), 1);
  return !code.empty() && classLabelOf(code[0]) == fitClass;
}

Text codeOf(std::u32string_view classLabel) {
  // A short code is the grade and the j of js (J of JS): 6j for js6.
  if (classLabel.size() == 3) {
    Text code{classLabel[2], classLabel[0]};
    // js6 gives 6j, which maps back; H10 gives 0H, which does not, and stays H10.
    if (classLabelOf(code) == classLabel) {
      return code;
    }
  }
  return Text(classLabel);
}

bool areDeviationNumbers(std::u32string_view upper, std::u32string_view lower) {
  if (upper == kSingleToleranceMark) {
    for (const std::u32string_view symmetric :
         {std::u32string_view(&kPlusMinus, 1), std::u32string_view(U"+-")}) {
      if (lower.starts_with(symmetric)) {
        // The sign is already cut off, so the rest must be unsigned.
        return isUnsignedDecimal(lower.substr(symmetric.size()));
      }
    }
    return isPlainDecimal(lower);
  }
  return isPlainDecimal(upper) && isPlainDecimal(lower);
}

Text guardRowText(const Text& code, double sizeBound) {
  return code + kFitFieldSeparator + toText(sizeBound);
}

Text fitRowText(const Text& code, double sizeBound, const Text& upper, const Text& lower) {
  return guardRowText(code, sizeBound) + kFitFieldSeparator + upper + kFitFieldSeparator + lower;
}

}  // namespace diadim
