/*
 * Raises failures and puts them into words. A Failure thrown by fail carries its kind and detail
 * up to the catcher, and failureLine later joins the two, with kindName supplying the words for
 * the kind.
 */
#include "platform/failure.h"

#include <utility>

namespace diadim {

std::string_view kindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::typeMismatch:
      return "type mismatch";
    case FailureKind::subscriptOutOfRange:
      return "subscript out of range";
    case FailureKind::overflow:
      return "overflow";
    case FailureKind::invalidArgument:
      return "invalid argument";
    case FailureKind::divisionByZero:
      return "division by zero";
    case FailureKind::readPastEndOfFile:
      return "read past the end of the file";
    case FailureKind::fileCannotBeOpened:
      return "file cannot be opened";
    case FailureKind::fileCannotBeWritten:
      return "file cannot be written";
  }
  // Reached only by a value that is none of the enumerators; without a default label, compilers
  // can warn when a new kind has no case.
  return "failure";
}

void fail(FailureKind kind, std::string detail) {
  throw Failure{kind, std::move(detail)};
}

// Overflow with the detail "x" gives "diadim: overflow: x", with no line end.
std::string failureLine(const Failure& failure) {
  std::string line = "diadim: ";
  line += kindName(failure.kind);
  line += ": ";
  line += failure.detail;
  return line;
}

}  // namespace diadim
