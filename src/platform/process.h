#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/message.h"
#include "base/text.h"
#include "platform/system_path.h"

// What a program takes from its process and shows to its user: the command
// line, the current directory, the user's language and the one way a text
// reaches the user (the standard output, the error stream, a console or a
// message box). process_posix.cc and process_win32.cc fill it; process.cc holds
// what both systems share.
namespace diadim {

// ---- The command line

// The argument text, in the system's form: the command line after the
// program's own name and the blanks that follow it. On POSIX the arguments
// come cut into argv, so their bytes are joined by single blanks (an empty
// argument gives an empty token again); on Windows argc and argv are ignored
// and the raw command line of the process is used.
SystemString argumentText(int argc, char** argv);

// ---- The current directory

// The system's path separator: "/" on POSIX, "\" on Windows.
extern const SystemChar kPathSeparator;

// The process's current directory, as the system gives it. Fails with "file
// cannot be opened" when the system cannot tell it (it was removed, or its
// name is too long).
SystemPath currentDirectory();

// directory + separator + name, with no second separator when the directory
// already ends with one (a drive's root on Windows, "/" on POSIX). The name is
// taken unchanged.
SystemPath joinPath(const SystemPath& directory, const SystemPath& name);

// ---- The user's own folder

// Where diadim keeps what the user chose last: on Windows the folder diadim
// in the user's application data folder (%APPDATA%), made when it is
// missing. None on POSIX, which shows no choice window, and none when the
// system names no such folder or it cannot be made. It never throws.
std::optional<SystemPath> userDataFolder();

// ---- The user's language

// The language the user reads the programs' messages in: on Windows the
// user's UI language, on POSIX the locale's messages category. Japanese when
// it is Japanese, English otherwise, and English when the system cannot tell.
// Nothing else is read; it never throws.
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

// ---- Showing a text to the user

enum class StandardStream { output, error };

// The icon of the message box: a failure, or a notice that is none (what the
// program is and how it is started).
enum class BoxIcon { error, information };

// Shows the user a text, its lines each ended by "\n", on the stream: UTF-8 on
// POSIX; on Windows UTF-16 to a console, so that any console shows it, and the
// bytes of the system's code page with CR LF to a redirected stream (a file, a
// pipe, NUL), as Notepad and a console read them. When a Windows process has
// neither a console nor a redirected stream (the host, or a double-click,
// started it), `boxText` is shown in a message box with the icon instead, if
// there is one. It never throws.
void showText(StandardStream stream, const Text& text, const Text& boxText = {},
              BoxIcon icon = BoxIcon::information);

// Writes bytes to the standard output unchanged (no line-end translation, so
// that a table keeps its CR LF); false when they could not all be written.
bool writeStandardOutput(std::string_view bytes);

}  // namespace diadim
