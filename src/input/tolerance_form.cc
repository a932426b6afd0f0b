/*
 * Sorts a fit token into one alternative of a variant by its characters alone. toleranceFormOf
 * settles the ± mark first, then looks for a slash, and the order of its tests decides which fault
 * is reported. readsFitTable works on the form that results, while classSpellingAt stands apart
 * and reads a class from the front of any text.
 */
#include "input/tolerance_form.h"

#include <algorithm>

#include "values/number_text.h"

namespace diadim {

namespace {

constexpr char32_t kSlash = U'/';

// A part that only a number would begin with: such a token was meant to be
// deviations, and is not taken for classes.
bool beginsLikeANumber(const Text& part) {
  // A leading digit does not count, since a class may be written 6j.
  return !part.empty() && (part[0] == U'+' || part[0] == U'-' || part[0] == U'.');
}

bool isLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

std::optional<ClassSpelling> classSpellingAt(std::u32string_view text) {
  const auto letters = std::find_if_not(text.begin(), text.end(), isLetter);
  const auto grade = std::find_if_not(letters, text.end(), isDigit);
  // 6j has no letters in front and js no digits, so both give none; H7g6 gives H and 7. The views
  // point into the caller's text, which must outlive them.
  if (letters == text.begin() || grade == letters) {
    return std::nullopt;
  }
  return ClassSpelling{{text.begin(), letters}, {letters, grade}};
}

ToleranceForm toleranceFormOf(const Text& token) {
  using Fault = InvalidToleranceForm::Fault;
  if (!token.empty() && token[0] == kPlusMinus) {
    Text deviation = token.substr(1);
    if (isUnsignedDecimal(deviation)) {
      return SymmetricToleranceForm{std::move(deviation)};
    }
    return InvalidToleranceForm{Fault::symmetricNotANumber, {}};
  }
  const std::size_t slash = token.find(kSlash);
  if (slash == Text::npos) {
    // An empty token ends here too, as a class with empty text.
    return ClassForm{token};
  }
  Text first = token.substr(0, slash);
  Text second = token.substr(slash + 1);
  const bool firstIsNumber = isPlainDecimal(first);
  const bool secondIsNumber = isPlainDecimal(second);
  // Tested before the faults: +0.1/-0.05 would otherwise be refused for its leading signs.
  if (firstIsNumber && secondIsNumber) {
    return TwoSidedToleranceForm{std::move(first), std::move(second)};
  }
  if (first.empty()) {
    return InvalidToleranceForm{Fault::nothingBeforeSlash, {}};
  }
  if (second.empty()) {
    return InvalidToleranceForm{Fault::nothingAfterSlash, {}};
  }
  if (second.find(kSlash) != Text::npos) {
    return InvalidToleranceForm{Fault::secondSlash, {}};
  }
  if (beginsLikeANumber(first) || beginsLikeANumber(second)) {
    return InvalidToleranceForm{Fault::partNotANumber, firstIsNumber ? second : first};
  }
  return CombinedFitForm{std::move(first), std::move(second)};
}

bool readsFitTable(const ToleranceForm& form) {
  return std::holds_alternative<ClassForm>(form) || std::holds_alternative<CombinedFitForm>(form);
}

}  // namespace diadim
