#include "base/failure_text.h"

namespace diadim {

namespace {

// The detail as a sentence of its own: in English with a capital and a full
// stop, in Japanese with 。, since in the box it stands alone.
std::string asSentence(std::string detail, Language language) {
  if (language == Language::english) {
    if (!detail.empty() && detail[0] >= 'a' && detail[0] <= 'z') {
      detail[0] = static_cast<char>(detail[0] - 'a' + 'A');
    }
    return detail + ".";
  }
  return detail + "。";
}

}  // namespace

std::string messageBoxText(const Failure& failure, Language language) {
  const std::string hint = messageText(hintOf(failure), language);
  if (failure.form == FailureForm::information) {
    return hint;
  }
  return asSentence(detailText(failure, language), language) + "\n\n" + hint + "\n\n" +
         messageText(
             {MessageId::boxKind, {plain("kind", fromUtf8(shownKind(failure.kind, language)))}},
             language);
}

}  // namespace diadim
