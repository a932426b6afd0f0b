/*
 * Where there is no window system, asking for a choice ends in a Failure at once, whatever the
 * arguments.
 */
#include "base/failure.h"
#include "platform/choice_window.h"

namespace diadim {

std::optional<ChoiceFields> askChoice(const ChoiceWindowTexts&, const ChoiceFields&,
                                      const std::function<ChoiceView(const ChoiceFields&)>&) {
  fail(FailureKind::invalidArgument, {MessageId::choiceNeedsDesktop}, {MessageId::hintNoDesktop});
}

}  // namespace diadim
