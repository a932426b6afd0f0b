#pragma once

#include <string>

#include "base/text.h"

namespace diadim {

#ifdef _WIN32
using SystemChar = wchar_t;
#else
using SystemChar = char;
#endif

// A string as the system takes it in its calls: on POSIX bytes (as argv and
// getcwd give them), on Windows UTF-16. Command-line tokens and paths travel
// in this form, so that a name reaches the system as the host wrote it.
using SystemString = std::basic_string<SystemChar>;

// A path or file name in the system's form. It is decoded only to be shown in
// a message, never to be opened.
struct SystemPath {
  SystemString native;
  friend bool operator==(const SystemPath&, const SystemPath&) = default;
};

// The path as a message shows it: on POSIX its bytes read as UTF-8 when they
// are valid UTF-8 (as file names there usually are), else as code page 932;
// on Windows its UTF-16.
Text shownPath(const SystemPath& path);

// A command-line token as text: from code page 932 on POSIX, from UTF-16 on
// Windows.
Text decodeArgument(const SystemString& argument);

// A path that a tool takes from argv: on POSIX its bytes as they are; on
// Windows argv's text in the code page, as the C run-time gives it.
SystemPath pathOfArgument(const std::string& argument);

// Text in the system's form of a command line: code page 932 on POSIX (a
// character it cannot hold becomes "?"), UTF-16 on Windows. For runs in
// memory and tests.
SystemString encodeArgument(const Text& text);

}  // namespace diadim
