/*
 * Joins paths and picks the message language from plain arguments, without asking the system, so
 * either system's rules can be tested anywhere.
 */
#include "platform/process.h"

namespace diadim {

SystemPath joinPath(const SystemPath& directory, const SystemPath& name) {
  SystemString path = directory.native;
  if (path.empty() || path.back() != kPathSeparator) {
    path.push_back(kPathSeparator);
  }
  return {path + name.native};
}

std::string_view messagesLocaleName(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* name : {lcAll, lcMessages, lang}) {
    if (name != nullptr && *name != '\0') {
      return name;
    }
  }
  return "C";
}

Language languageOfLocaleName(std::string_view name) {
  // The third character must end the language part: "ja_JP" is Japanese, "jam" is not.
  const bool japanese = name.substr(0, 2) == "ja" &&
                        (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
  return japanese ? Language::japanese : Language::english;
}

Language languageOfLanguageId(unsigned short languageId) {
  // The low ten bits hold the primary language: 0x0411 & 0x3FF = 0x11.
  constexpr unsigned short kPrimaryLanguageMask = 0x3FF;
  constexpr unsigned short kJapanese = 0x11;
  return (languageId & kPrimaryLanguageMask) == kJapanese ? Language::japanese : Language::english;
}

}  // namespace diadim
