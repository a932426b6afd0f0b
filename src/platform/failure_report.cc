#include "platform/failure_report.h"

#include "base/failure_text.h"
#include "platform/user_language.h"

namespace diadim {

void reportFailure(const Failure& failure, Language language) {
  try {
    const std::string line = failureLine(failure, language);
    const ReportIcon icon =
        failure.form == FailureForm::information ? ReportIcon::information : ReportIcon::error;
    showReport(line, messageBoxText(failure, language), icon);
  } catch (...) {
    const std::string_view line = "diadim: out of memory: the report could not be composed";
    showReport(line, line, ReportIcon::error);
  }
}

void reportFailure(const Failure& failure) {
  Language language = Language::english;
  try {
    language = userLanguage();
  } catch (...) {
    // English, which needs nothing of the system
  }
  reportFailure(failure, language);
}

}  // namespace diadim
