/*
 * Converts between the system's UTF-16 and text; only a path from argv passes through the code
 * page.
 */
#include "platform/code_page.h"
#include "platform/system_path.h"
#include "platform/utf16_win32.h"

namespace diadim {

Text shownPath(const SystemPath& path) {
  return fromUtf16(path.native);
}

Text decodeArgument(const SystemString& argument) {
  return fromUtf16(argument);
}

SystemPath pathOfArgument(const std::string& argument) {
  // The bytes are decoded to text first, since toUtf16 takes text and not code page bytes.
  return {toUtf16(decodeCodePage(argument))};
}

SystemString encodeArgument(const Text& text) {
  return toUtf16(text);
}

}  // namespace diadim
