#pragma once

#include <string>
#include <string_view>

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
};

// The kind as the user reads it: "type mismatch", "file cannot be opened", ...
std::string_view kindName(FailureKind kind);

// The one failure type. It is thrown where the failure happens and caught once,
// by the program's main. The detail is UTF-8 and says where, in a user's words.
struct Failure {
  FailureKind kind;
  std::string detail;
};

[[noreturn]] void fail(FailureKind kind, std::string detail);

// "diadim: KIND: DETAIL", the line the user is shown.
std::string failureLine(const Failure& failure);

}  // namespace diadim
