/*
 * Turns the style number of a request into a ToleranceStyle and refuses a style that the form of
 * the fit token cannot be written in. The range is checked first, then the forms are sorted out
 * one after another, and failForForm words both refusals that depend on the form.
 */
#include "annotation/tolerance_style.h"

#include <variant>

#include "base/failure.h"
#include "values/number_text.h"

namespace diadim {

namespace {

// The style as a failure names it; style 0 takes every form and never fails.
Message styleName(ToleranceStyle style) {
  if (style == ToleranceStyle::classAlone) {
    return {MessageId::styleClassAlone};
  }
  return {style == ToleranceStyle::deviationsInParentheses
              ? MessageId::styleDeviationsInParentheses
              : MessageId::styleLimitSizesInParentheses};
}

[[noreturn]] void failForForm(MessageId id, MessageId hint, ToleranceStyle style,
                              const FitRequest& request) {
  fail(FailureKind::invalidArgument,
       {id,
        {nested("token", tokenName(Token::toleranceStyle)), nested("style", styleName(style)),
         nested("fitToken", tokenName(Token::fitClass)), quoted("text", request.fitClass)}},
       {hint, {nested("style", styleName(style))}});
}

}  // namespace

ToleranceStyle toleranceStyleOf(const FitRequest& request) {
  const double style = request.toleranceStyle;
  // Written as a negated range so that NaN fails too. It has to come before the cast, which is
  // undefined for a double that int cannot hold.
  if (!(style >= 0 && style <= 3)) {
    fail(FailureKind::invalidArgument,
         {MessageId::toleranceStyleUnknown,
          {nested("token", tokenName(Token::toleranceStyle)), plain("value", toText(style))}},
         {MessageId::hintToleranceStyles});
  }
  const auto chosen = static_cast<ToleranceStyle>(static_cast<int>(style));
  // An invalid form passes with its style unjudged, so no complaint about the style is raised here
  // for a malformed token.
  if (chosen == ToleranceStyle::classAndDeviations ||
      std::holds_alternative<ClassForm>(request.form) ||
      std::holds_alternative<InvalidToleranceForm>(request.form)) {
    return chosen;
  }
  if (std::holds_alternative<CombinedFitForm>(request.form)) {
    if (chosen == ToleranceStyle::classAlone) {
      return chosen;
    }
    failForForm(MessageId::styleNotForCombinedFit, MessageId::hintStyleForCombinedFit, chosen,
                request);
  }
  // What is left is neither a class, a combined fit nor invalid, and the style is not 0.
  failForForm(MessageId::styleNeedsClass, MessageId::hintStyleForTypedDeviations, chosen, request);
}

}  // namespace diadim
