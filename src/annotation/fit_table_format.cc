#include "annotation/fit_table_format.h"

#include "input/tolerance_form.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

bool isShortCodeGrade(char32_t c) {
  return c >= U'5' && c <= U'9';
}

}  // namespace

Text classLabelOf(std::u32string_view code) {
  if (code.size() == 2 && isShortCodeGrade(code[0]) && (code[1] == U'j' || code[1] == U'J')) {
    return Text(code[1] == U'j' ? U"js" : U"JS") + code[0];
  }
  return Text(code);
}

bool isRowOfClass(std::u32string_view row, std::u32string_view fitClass) {
  if (fitClass.size() <= 2) {
    return row.substr(0, 2) == fitClass;
  }
  const Fields code = splitText(row, std::u32string_view(&kFitFieldSeparator, 1), 1);
  return !code.empty() && classLabelOf(code[0]) == fitClass;
}

Text codeOf(std::u32string_view classLabel) {
  if (classLabel.size() == 3 && isShortCodeGrade(classLabel[2])) {
    const std::u32string_view letters = classLabel.substr(0, 2);
    if (letters == U"js" || letters == U"JS") {
      return Text{classLabel[2], letters == U"js" ? U'j' : U'J'};
    }
  }
  return Text(classLabel);
}

bool areDeviationNumbers(std::u32string_view upper, std::u32string_view lower) {
  if (upper == kSingleToleranceMark) {
    for (const std::u32string_view symmetric :
         {std::u32string_view(&kPlusMinus, 1), std::u32string_view(U"+-")}) {
      if (lower.starts_with(symmetric)) {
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
