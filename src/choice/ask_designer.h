#pragma once

#include <optional>

#include "base/message.h"
#include "input/run_parameters.h"
#include "platform/choice_window.h"
#include "run/run_filter.h"

namespace diadim {

// The window's fixed words in the language.
ChoiceWindowTexts choiceWindowTexts(Language language);

// The fields the window opens with: the last choice kept, else tokens 11 to
// 13 as the command line gives them (N or n as no extra text, a form other
// than 0 to 3 as 0) and no tolerance.
ChoiceFields openingFields(const CommandTokens& tokens, const std::optional<ChoiceFields>& last);

// Asks the designer in the window, in the user's language, opened with the
// last choice kept in the user's folder.
std::optional<ChoiceFields> askDesigner(const ChoiceGround& ground);

}  // namespace diadim
