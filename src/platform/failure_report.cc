#include "platform/failure_report.h"

namespace diadim {

void reportFailure(const Failure& failure, Language language) {
  try {
    const BoxIcon icon =
        failure.form == FailureForm::information ? BoxIcon::information : BoxIcon::error;
    // A cancel is the designer's own doing: the line, and no box to close.
    const Text boxText = failure.kind == FailureKind::cancelled
                             ? Text{}
                             : fromUtf8(messageBoxText(failure, language));
    showText(StandardStream::error, fromUtf8(failureLine(failure, language)) + U"\n", boxText,
             icon);
  } catch (...) {
    const Text line = U"diadim: out of memory: the report could not be composed";
    showText(StandardStream::error, line + U"\n", line, BoxIcon::error);
  }
}

}  // namespace diadim
