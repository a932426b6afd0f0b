#pragma once

#include <string_view>

#include "base/message.h"

namespace diadim {

// The language the user reads the program's messages in: on Windows the
// user's UI language, on POSIX the locale's messages category. Japanese when
// it is Japanese, English otherwise. Nothing else is read.
Language userLanguage();

// The parts of the choice, for either system's tests.

// The locale name of the messages category as the C library takes it from the
// environment: LC_ALL, else LC_MESSAGES, else LANG, the first that is set and
// not empty; "C" when none is. Any argument may be null (not set).
std::string_view messagesLocaleName(const char* lcAll, const char* lcMessages, const char* lang);

// Japanese for a locale name of the language ja ("ja", "ja_JP.UTF-8", "ja_JP.SJIS",
// "ja@…"); English for any other.
Language languageOfLocaleName(std::string_view name);

// Japanese when a Windows language id's primary language is Japanese (0x11).
Language languageOfLanguageId(unsigned short languageId);

}  // namespace diadim
