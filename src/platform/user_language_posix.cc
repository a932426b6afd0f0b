/*
 * Picks the message language from the three locale variables in the environment.
 */
#include <cstdlib>

#include "platform/user_language.h"

namespace diadim {

Language userLanguage() {
  return languageOfLocaleName(
      messagesLocaleName(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

}  // namespace diadim
