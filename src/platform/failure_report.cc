#include "platform/failure_report.h"

#include "platform/user_language.h"

namespace diadim {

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
