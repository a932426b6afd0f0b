/*
 * Gathers what the choice window needs and hands it over in one blocking call. The user's language
 * is read once, so the fixed words and the live view agree, and the window gets a callback that
 * works out a new view from whatever fields it passes. A kept choice replaces the command line's
 * tokens as a whole, not field by field.
 */
#include "choice/ask_designer.h"

#include <cmath>

#include "choice/choice_view.h"
#include "choice/last_choice.h"
#include "platform/process.h"
#include "values/number_text.h"

namespace diadim {

ChoiceWindowTexts choiceWindowTexts(Language language) {
  const auto words = [language](MessageId id) { return fromUtf8(messageText({id}, language)); };
  return {words(MessageId::choiceTitle),
          words(MessageId::choiceTolerance),
          words(MessageId::choiceForm),
          words(MessageId::choiceCount),
          words(MessageId::choiceExtraText),
          words(MessageId::choiceOk),
          words(MessageId::choiceCancel),
          {words(MessageId::choiceFormClassAndDeviations), words(MessageId::choiceFormClassAlone),
           words(MessageId::choiceFormDeviationsInParentheses),
           words(MessageId::choiceFormLimitSizesInParentheses)},
          {words(MessageId::holeNoteDrill), words(MessageId::holeNoteDepth),
           words(MessageId::holeNoteCounterbore), words(MessageId::holeNoteThrough)}};
}

ChoiceFields openingFields(const CommandTokens& tokens, const std::optional<ChoiceFields>& last) {
  if (last) {
    return *last;
  }
  const auto token = [&tokens](Token t) { return decodeArgument(tokenAt(tokens, t)); };
  const Text extraText = token(Token::extraText);
  // A fraction is cut downwards, so 3.7 opens form 3 and -0.5 becomes -1, which falls back to 0,
  // as does text that is no number. The range is tested before the cast, since converting a double
  // that int cannot hold is undefined.
  const double form = std::floor(numberIn(token(Token::toleranceStyle)).value_or(0));
  return {{},
          form >= 0 && form <= 3 ? static_cast<int>(form) : 0,
          token(Token::diameterCount),
          extraText == U"N" || extraText == U"n" ? Text{} : extraText};
}

std::optional<ChoiceFields> askDesigner(const ChoiceGround& ground) {
  const Language language = userLanguage();
  const ChoiceModel model = choiceModelOf(ground, language);
  // The callback refers to the local model, and the model points to the ground, so neither may be
  // used once this call has returned.
  return askChoice(choiceWindowTexts(language),
                   openingFields(ground.tokens, readLastChoice(userDataFolder())),
                   [&model](const ChoiceFields& fields) { return viewOf(model, fields); });
}

}  // namespace diadim
