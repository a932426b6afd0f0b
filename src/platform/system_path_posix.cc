/*
 * Converts between the system's byte strings and text: tokens through the code page, paths kept as
 * bytes until shown.
 */
#include <optional>

#include "platform/code_page.h"
#include "platform/system_path.h"

namespace diadim {

Text shownPath(const SystemPath& path) {
  // The strict decoder gives nothing for malformed bytes, which then fall through to the code
  // page.
  if (std::optional<Text> text = strictlyFromUtf8(path.native)) {
    return *text;
  }
  return decodeCodePage(path.native);
}

Text decodeArgument(const SystemString& argument) {
  return decodeCodePage(argument);
}

SystemPath pathOfArgument(const std::string& argument) {
  return {argument};
}

SystemString encodeArgument(const Text& text) {
  return encodeCodePage(text);
}

}  // namespace diadim
