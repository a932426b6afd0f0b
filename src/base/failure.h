#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/message.h"

namespace diadim {

// The kinds by which a failed run is reported to the user.
enum class FailureKind {
  typeMismatch,
  subscriptOutOfRange,
  overflow,
  invalidArgument,
  divisionByZero,
  readPastEndOfFile,
  fileCannotBeOpened,
  fileCannotBeWritten,
  outOfMemory,    // the system gave no more memory
  internalFault,  // an exception that no failure site threw: a fault of the program
  setUpFault,     // the system lacks what the program needs, e.g. a code page converter
};

// The kind as the user reads it: "type mismatch", "file cannot be opened", ...
std::string_view kindName(FailureKind kind, Language language = Language::english);

// The one failure type. It is thrown where the failure happens and caught once,
// by the program's main. The detail says where, in a user's words, as a
// message of the catalogue; it is written in the user's language only when it
// is shown.
//
// To fail with a new message: add an entry to its layer's group in
// base/message_catalogue.inc, in English and in Japanese, with {name} for
// each argument, and throw it where the failure happens:
//
//   fail(FailureKind::typeMismatch, MessageId::notANumber,
//        {nested("what", what), quoted("text", text)});
//
// Texts of the user's (tokens, records, rows, paths) go in as quoted(...),
// numbers as integer(...) or plain(...), parts that are messages themselves as
// nested(...). message_test.cc shows each message in both languages; add a row
// for the new one there.
struct Failure {
  FailureKind kind;
  Message detail;
};

[[noreturn]] void fail(FailureKind kind, Message detail);
[[noreturn]] void fail(FailureKind kind, MessageId id, std::vector<MessageArgument> arguments = {});

// The detail in the language, UTF-8.
std::string detailText(const Failure& failure, Language language = Language::english);

// The line the user is shown: "diadim: KIND: DETAIL" in English;
// "diadim: 種類 (English kind): 詳細" in Japanese, so that support, scripts and
// searches recognise the failure in both.
std::string failureLine(const Failure& failure, Language language = Language::english);

}  // namespace diadim
