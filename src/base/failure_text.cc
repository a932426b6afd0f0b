#include "base/failure_text.h"

namespace diadim {

std::string messageBoxText(const Failure& failure, Language language) {
  const std::string hint = messageText(hintOf(failure), language);
  if (failure.form == FailureForm::information) {
    return hint;
  }
  return failureLine(failure, language) + "\n\n" + hint;
}

}  // namespace diadim
