#include "base/failure.h"

#include <utility>

namespace diadim {

namespace {

MessageId kindMessage(FailureKind kind) {
  switch (kind) {
    case FailureKind::typeMismatch:
      return MessageId::kindTypeMismatch;
    case FailureKind::subscriptOutOfRange:
      return MessageId::kindSubscriptOutOfRange;
    case FailureKind::overflow:
      return MessageId::kindOverflow;
    case FailureKind::invalidArgument:
      return MessageId::kindInvalidArgument;
    case FailureKind::divisionByZero:
      return MessageId::kindDivisionByZero;
    case FailureKind::readPastEndOfFile:
      return MessageId::kindReadPastEndOfFile;
    case FailureKind::fileCannotBeOpened:
      return MessageId::kindFileCannotBeOpened;
    case FailureKind::fileCannotBeWritten:
      return MessageId::kindFileCannotBeWritten;
    case FailureKind::outOfMemory:
      return MessageId::kindOutOfMemory;
    case FailureKind::internalFault:
      return MessageId::kindInternalFault;
    case FailureKind::setUpFault:
      return MessageId::kindSetUpFault;
  }
  return MessageId::kindInternalFault;
}

}  // namespace

std::string_view kindName(FailureKind kind, Language language) {
  return catalogueText(kindMessage(kind), language);
}

void fail(FailureKind kind, Message detail) {
  throw Failure{kind, std::move(detail)};
}

void fail(FailureKind kind, MessageId id, std::vector<MessageArgument> arguments) {
  throw Failure{kind, Message{id, std::move(arguments)}};
}

std::string detailText(const Failure& failure, Language language) {
  return messageText(failure.detail, language);
}

std::string failureLine(const Failure& failure, Language language) {
  std::string line = "diadim: ";
  line += kindName(failure.kind, language);
  if (language != Language::english) {
    line += " (";
    line += kindName(failure.kind, Language::english);
    line += ")";
  }
  line += ": ";
  line += detailText(failure, language);
  return line;
}

}  // namespace diadim
