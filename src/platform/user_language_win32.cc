/*
 * Picks the message language from the user's Windows UI language id.
 */
#include <windows.h>

#include "platform/user_language.h"

namespace diadim {

Language userLanguage() {
  return languageOfLanguageId(GetUserDefaultUILanguage());
}

}  // namespace diadim
