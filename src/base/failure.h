#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/message.h"

namespace diadim {

// The kinds by which a failed run is reported to the user: the rows of the
// kinds' table in base/message_catalogue.inc, in its order.
enum class FailureKind {
#define DIADIM_MESSAGE(name, english, japanese)
#define DIADIM_KIND(kind, english, japanese, englishHint, japaneseHint) kind,
#include "base/message_catalogue.inc"
#undef DIADIM_KIND
#undef DIADIM_MESSAGE
};

// The kind as the user reads it: "type mismatch", "file cannot be opened", ...
std::string_view kindName(FailureKind kind, Language language = Language::english);

// What to do next after a failure of the kind whose site chose no hint.
MessageId kindHint(FailureKind kind);

// How the message box shows a failure: as an error, with the report's line and
// what to do next; or as information, what to do next alone (the usage, for a
// start with no token at all, most likely a double-click on the program).
enum class FailureForm { error, information };

// The one failure type. It is thrown where the failure happens and caught once,
// by the program's main. The detail says where, in a user's words, and the hint
// what to do next, chosen where the failure happens, which knows best; both
// are messages of the catalogue, written in the user's language only when
// they are shown.
//
// To fail with a new message: add an entry to its layer's group in
// base/message_catalogue.inc, in English and in Japanese, with {name} for
// each argument, and throw it where the failure happens:
//
//   fail(FailureKind::typeMismatch, MessageId::notANumber,
//        {nested("what", what), quoted("text", text)});
//
// or, with a hint of its own (from the catalogue's group of hints):
//
//   fail(FailureKind::divisionByZero, {MessageId::hp2AtCentre}, {MessageId::hintHp2AtCentre});
//
// Texts of the user's (tokens, records, rows) go in as quoted(...), paths as
// quotedPath(...), numbers as integer(...) or plain(...), parts that are
// messages themselves as nested(...). message_test.cc checks every entry of
// the catalogue by itself: both languages, the same arguments in each.
struct Failure {
  FailureKind kind;
  Message detail;
  std::optional<Message> hint = std::nullopt;  // none: the kind's own
  FailureForm form = FailureForm::error;
};

[[noreturn]] void fail(FailureKind kind, Message detail);
[[noreturn]] void fail(FailureKind kind, MessageId id, std::vector<MessageArgument> arguments = {});
[[noreturn]] void fail(FailureKind kind, Message detail, Message hint);

// What to do next: the hint the failure's site chose, or else its kind's.
Message hintOf(const Failure& failure);

// The detail in the language, UTF-8.
std::string detailText(const Failure& failure, Language language = Language::english);

// The line the user is shown: "diadim: KIND: DETAIL" in English;
// "diadim: 種類 (English kind): 詳細" in Japanese, the English kind behind the
// Japanese so that support, scripts and searches recognise the failure in both.
std::string failureLine(const Failure& failure, Language language = Language::english);

// The text of the message box. For an error, what happened, then, after an
// empty line, what to do next, and last, set apart, the failure's kind for
// whoever supports the user (in Japanese with its English name too); for
// information (a start with no token at all), what to do next alone: the
// usage. The error stream keeps the report's one line.
std::string messageBoxText(const Failure& failure, Language language);

}  // namespace diadim
