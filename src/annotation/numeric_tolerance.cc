/*
 * Judges tolerances typed as numbers and words the failure for a token that fits no form. Both
 * overloads of judgeTypedDeviations pass their texts through drawableDeviation, which limits the
 * digits before it makes a double, and then compare the numbers. They return nothing, so a bad
 * value shows only through fail. failInvalidForm picks the most specific message it can find and
 * ends in fail on either path.
 */
#include "annotation/numeric_tolerance.h"

#include "base/failure.h"
#include "input/run_parameters.h"
#include "input/tolerance_mistakes.h"
#include "values/number_text.h"

namespace diadim {

namespace {

Message tokenOf(MessageId role) {
  return {role, {nested("token", tokenName(Token::fitClass))}};
}

constexpr std::size_t kMostSignificantDigits = 15;  // what a double holds
constexpr std::size_t kMostDecimals = 6;            // a nanometre

// A deviation, a plain decimal, as a number. One with more digits than any
// drawing shows fails here, before its text is drawn (it may be a page long).
double drawableDeviation(const Text& deviation, MessageId role) {
  // Counted on the text, because a double no longer knows its trailing zeros: -0.0210 has 7 - 2 -
  // 1 = 4 decimals.
  const std::size_t point = deviation.find(U'.');
  const std::size_t decimals = point == Text::npos ? 0 : deviation.size() - point - 1;
  const std::size_t firstSignificant = deviation.find_first_of(U"123456789");
  // Trailing zeros count, leading ones do not. The point is taken off only when it comes after the
  // first nonzero digit: -0.0210 has 7 - 4 = 3 digits, 12.50 has 5 - 0 - 1 = 4. A zero such as
  // 0.000 has none, so only its decimals can be too many.
  const std::size_t significant =
      firstSignificant == Text::npos
          ? 0
          : deviation.size() - firstSignificant -
                (point != Text::npos && point > firstSignificant ? 1 : 0);
  if (significant > kMostSignificantDigits || decimals > kMostDecimals) {
    fail(FailureKind::invalidArgument,
         {MessageId::deviationTooLong, {nested("what", tokenOf(role)), quoted("text", deviation)}},
         {MessageId::hintDeviationDigits});
  }
  return toNumber(deviation, [role] { return tokenOf(role); });
}

}  // namespace

void judgeTypedDeviations(const TwoSidedToleranceForm& form) {
  const double upper = drawableDeviation(form.upper, MessageId::upperDeviationOf);
  const double lower = drawableDeviation(form.lower, MessageId::lowerDeviationOf);
  // Equal deviations fail as well: +0.1/+0.1 leaves no span between the limits.
  if (!(upper > lower)) {
    fail(FailureKind::invalidArgument,
         {MessageId::deviationsOutOfOrder,
          {nested("token", tokenName(Token::fitClass)), quoted("upper", form.upper),
           quoted("lower", form.lower)}},
         {MessageId::hintToleranceForms});
  }
}

void judgeTypedDeviations(const SymmetricToleranceForm& form, const Text& token) {
  const double deviation = drawableDeviation(form.deviation, MessageId::symmetricDeviationOf);
  if (!(deviation > 0)) {
    fail(FailureKind::invalidArgument,
         {MessageId::zeroSymmetricTolerance,
          {nested("token", tokenName(Token::fitClass)), quoted("text", token)}},
         {MessageId::hintToleranceForms});
  }
}

void failInvalidForm(const InvalidToleranceForm& form, const FitRequest& request) {
  const Text& token = request.fitClass;
  // A mistake recognised in the token goes before the parser's fault, as it brings its own detail
  // and hint. In both cases the request's shiftedTokens, when set, replaces the hint.
  if (std::optional<ToleranceMistake> mistake = toleranceMistakeIn(token)) {
    fail(FailureKind::invalidArgument, std::move(mistake->detail),
         request.shiftedTokens.value_or(std::move(mistake->hint)));
  }
  using Fault = InvalidToleranceForm::Fault;
  const MessageId id = [&] {
    switch (form.fault) {
      case Fault::symmetricNotANumber:
        return MessageId::symmetricToleranceForm;
      case Fault::nothingBeforeSlash:
        return MessageId::nothingBeforeSlash;
      case Fault::nothingAfterSlash:
        return MessageId::nothingAfterSlash;
      case Fault::secondSlash:
        return MessageId::secondSlash;
      case Fault::partNotANumber:
        break;
    }
    return MessageId::deviationNotANumber;
  }();
  std::vector<MessageArgument> arguments{nested("token", tokenName(Token::fitClass)),
                                         quoted("text", token)};
  // The part is quoted for this fault alone, beside the whole token.
  if (form.fault == Fault::partNotANumber) {
    arguments.push_back(quoted("part", form.part));
  }
  fail(FailureKind::invalidArgument, {id, std::move(arguments)},
       request.shiftedTokens.value_or(Message{MessageId::hintToleranceForms}));
}

}  // namespace diadim
