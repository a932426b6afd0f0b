#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "base/text.h"

namespace diadim {

// The forms of a fit class token besides z and Z. Which form a token has is
// told by its characters alone; whether a numeric tolerance holds (its values
// in order, beyond the range of a double) is judged where the fit is selected.

// ±, 0x81 0x7D in code page 932: the mark of a symmetric tolerance, ±0.05.
constexpr char32_t kPlusMinus = U'\u00B1';

// A class as ISO 286 spells it, at the front of a text: ASCII letters, then
// digits (H7, js6, h77). None where the text begins otherwise.
struct ClassSpelling {
  std::u32string_view letters;
  std::u32string_view grade;
};
std::optional<ClassSpelling> classSpellingAt(std::u32string_view text);

// A class of the fit table: h7, H7, js6 or 6j, H10.
struct ClassForm {
  Text fitClass;
};

// The fit of two mating parts, each a class of the fit table: H7/g6.
struct CombinedFitForm {
  Text first;
  Text second;
};

// Upper and lower deviation written as plain decimals: +0.1/-0.05, +0.021/0.
struct TwoSidedToleranceForm {
  Text upper;
  Text lower;
};

// ±N: the same deviation up and down, N a plain decimal without a sign.
struct SymmetricToleranceForm {
  Text deviation;  // N, without the ±
};

// A token that is none of the forms, and why.
struct InvalidToleranceForm {
  enum class Fault {
    symmetricNotANumber,  // ± not followed by a plain decimal without a sign
    nothingBeforeSlash,   // /g6
    nothingAfterSlash,    // h7/
    secondSlash,          // h7/g6/x
    partNotANumber,       // a part begins like a number, but not both are one
  };
  Fault fault;
  Text part;  // partNotANumber: the first part that is no plain decimal
};

using ToleranceForm = std::variant<ClassForm, CombinedFitForm, TwoSidedToleranceForm,
                                   SymmetricToleranceForm, InvalidToleranceForm>;

// The form of a token other than z or Z. Told apart in this order: a token
// that begins with ± is symmetric or invalid; one that holds a "/" is two-sided
// when both parts around the first "/" are plain decimals, invalid when a part
// is empty, a second "/" follows or a part begins with a sign or a full stop,
// and otherwise a combined fit; any other token is a class.
ToleranceForm toleranceFormOf(const Text& token);

// Whether the form is looked up in the fit table: a class and a combined fit
// are; the deviations typed, and a token of none of the forms, never open it.
bool readsFitTable(const ToleranceForm& form);

}  // namespace diadim
