#include "base/failure_text.h"

namespace diadim {

namespace {

MessageId kindHint(FailureKind kind) {
  switch (kind) {
    case FailureKind::typeMismatch:
      return MessageId::hintTypeMismatch;
    case FailureKind::subscriptOutOfRange:
      return MessageId::hintSubscriptOutOfRange;
    case FailureKind::overflow:
      return MessageId::hintOverflow;
    case FailureKind::invalidArgument:
      return MessageId::hintInvalidArgument;
    case FailureKind::divisionByZero:
      return MessageId::hintDivisionByZero;
    case FailureKind::readPastEndOfFile:
      return MessageId::hintReadPastEndOfFile;
    case FailureKind::fileCannotBeOpened:
      return MessageId::hintFileCannotBeOpened;
    case FailureKind::fileCannotBeWritten:
      return MessageId::hintFileCannotBeWritten;
    case FailureKind::outOfMemory:
      return MessageId::hintOutOfMemory;
    case FailureKind::internalFault:
      return MessageId::hintInternalFault;
    case FailureKind::setUpFault:
      return MessageId::hintSetUpFault;
  }
  return MessageId::hintInternalFault;
}

// Started with no token at all: the program was opened by itself, most
// likely by a double-click.
bool startedWithoutTokens(const Failure& failure) {
  const MessageArgument* count = argumentNamed(failure.detail, "count");
  return failure.detail.id == MessageId::missingToken && count != nullptr && count->text == U"0";
}

// A fit class token of none of its forms, or deviations that do not hold.
bool isToleranceFormFailure(const Message& detail) {
  for (const MessageId id : {MessageId::symmetricToleranceForm, MessageId::zeroSymmetricTolerance,
                             MessageId::deviationsOutOfOrder, MessageId::nothingBeforeSlash,
                             MessageId::nothingAfterSlash, MessageId::secondSlash,
                             MessageId::deviationNotANumber, MessageId::upperDeviationOf,
                             MessageId::lowerDeviationOf, MessageId::symmetricDeviationOf}) {
    if (mentions(detail, id)) {
      return true;
    }
  }
  return false;
}

}  // namespace

MessageId hintFor(const Failure& failure) {
  const Message& detail = failure.detail;
  if (detail.id == MessageId::fileCannotBeRead && mentions(detail, MessageId::theFitTable) &&
      mentions(detail, MessageId::reasonNoSuchFile)) {
    return MessageId::hintFitTableMissing;
  }
  if (detail.id == MessageId::missingToken) {
    return MessageId::hintCommandLine;
  }
  if (detail.id == MessageId::noDeviations) {
    return MessageId::hintTableDoesNotCover;
  }
  if (isToleranceFormFailure(detail)) {
    return MessageId::hintToleranceForms;
  }
  if (detail.id == MessageId::hp2AtCentre) {
    return MessageId::hintHp2AtCentre;
  }
  return kindHint(failure.kind);
}

std::string messageBoxText(const Failure& failure, Language language) {
  const std::string line = failureLine(failure, language);
  if (startedWithoutTokens(failure)) {
    return messageText({MessageId::startedWithoutTokens}, language) + "\n\n" + line;
  }
  return line + "\n\n" + messageText({hintFor(failure)}, language);
}

}  // namespace diadim
