#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace diadim {

// The name of every message of the catalogue (message_catalogue.inc); a kind
// of failure has two, its name and its hint: typeMismatchName and
// typeMismatchHint.
enum class MessageId {
#define DIADIM_MESSAGE(name, english, japanese) name,
#define DIADIM_KIND(kind, english, japanese, englishHint, japaneseHint) kind##Name, kind##Hint,
#include "base/message_catalogue.inc"
#undef DIADIM_KIND
#undef DIADIM_MESSAGE
};

// The languages a message is written in.
enum class Language { english, japanese };

struct Message;

// One named argument of a message: a text shown as it stands (a number, a
// class, a system's reason), a text of the user's shown quoted (cut and with
// control characters escaped; a path cut at its front), or a message of its own (what was being
// read, the reason of a file failure).
struct MessageArgument {
  enum class Form { plain, quoted, path, wholePath, message };
  std::string_view name;
  Form form = Form::plain;
  Text text = {};
  std::vector<Message> message;  // the one message of Form::message
  // A quoted text keeps only what is shown of it, its first kQuotedTextLimit
  // characters, and here its full length: a record or row may be megabytes
  // long, and a message is copied as it travels to the report.
  std::size_t fullLength = 0;
};

// An entry of a catalogue: its text in English and in Japanese, as written,
// with the same {argument} marks.
struct CatalogueEntry {
  std::string_view english;
  std::string_view japanese;
};

// A message of the catalogue with its arguments, written in a language only
// when it is shown. A tool's message (fitgen's, diadim-preview's) is an entry
// of the tool's own catalogue; it is shown in place of the id's, which is then
// of no account.
struct Message {
  MessageId id;
  std::vector<MessageArgument> arguments = {};
  const CatalogueEntry* toolEntry = nullptr;
};

// A message of a tool's own catalogue.
Message toolMessage(const CatalogueEntry& entry, std::vector<MessageArgument> arguments = {});

// The arguments by their forms.
MessageArgument plain(std::string_view name, Text text);
MessageArgument integer(std::string_view name, long long value);
MessageArgument quoted(std::string_view name, Text text);
MessageArgument quotedPath(std::string_view name, Text path);
// A path in what to do next, where the user must find it: quoted, never cut.
MessageArgument quotedWholePath(std::string_view name, Text path);
MessageArgument nested(std::string_view name, Message message);

// The message in the language as UTF-8, its arguments put in.
std::string messageText(const Message& message, Language language);

// The catalogue's text of a message with its {argument} marks, as written.
std::string_view catalogueText(MessageId id, Language language);

// How a quoted text is shown: at most its first 40 characters, then "…" and
// its full length (a path: "…" and its last 40 characters, its file's name);
// every control character escaped, a line end as \n and the others as \xNN,
// so that a report is always one line.
constexpr std::size_t kQuotedTextLimit = 40;
std::string quotedPathText(const Text& path, Language language);

}  // namespace diadim
