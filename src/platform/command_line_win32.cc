#include "platform/command_line_win32.h"

#include <windows.h>

#include "platform/command_line.h"

namespace diadim {

namespace {

bool isBlank(wchar_t c) {
  return c == L' ' || c == L'\t';
}

}  // namespace

// The program's name ends at the first blank outside double quotes, as the
// system reads it; the blanks after it belong to no token.
std::wstring argumentTextOf(std::wstring_view commandLine) {
  std::size_t i = 0;
  bool quoted = false;
  while (i < commandLine.size() && (quoted || !isBlank(commandLine[i]))) {
    if (commandLine[i] == L'"') {
      quoted = !quoted;
    }
    ++i;
  }
  while (i < commandLine.size() && isBlank(commandLine[i])) {
    ++i;
  }
  return std::wstring(commandLine.substr(i));
}

// The raw command line, not the C run-time's argv: that would drop empty
// tokens, fold blanks and take quotes away.
SystemString argumentText(int, char**) {
  return argumentTextOf(GetCommandLineW());
}

}  // namespace diadim
