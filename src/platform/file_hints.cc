/*
 * Turns the way a file call ended into advice for the user, returned as a message and not as
 * finished text. A missing fit table gets a message with a second one nested in it, which tells
 * where the shipped tables are. Outcomes without advice of their own fall back to the hint of the
 * failure kind.
 */
#include "platform/file_hints.h"

#include <optional>

#include "base/failure.h"
#include "platform/process.h"
#include "platform/program_folder.h"

namespace diadim {

namespace {

// The folder of a path as a message shows it, with its separator at the end:
// C:\work\ for C:\work\fits.txt.
Text shownFolderOf(const SystemPath& path) {
  const Text shown = shownPath(path);
  const std::size_t separator = shown.find_last_of(U"/\\");
  // A bare name such as fits.txt has no separator and is returned whole.
  return separator == Text::npos ? shown : shown.substr(0, separator + 1);
}

Message shippedTablesWhere() {
  const std::optional<SystemPath> folder = shippedTableFolder();
  if (!folder) {
    return {MessageId::shippedTablesInZip};
  }
  Text shown = shownPath(*folder);
  shown.push_back(static_cast<char32_t>(kPathSeparator));
  return {MessageId::shippedTablesIn, {quotedWholePath("folder", shown)}};
}

}  // namespace

Message readFailureHint(const SystemPath& path, FileRole role, CallOutcome outcome) {
  if (outcome == CallOutcome::missing) {
    switch (role) {
      case FileRole::exchangeFile:
        return {MessageId::hintExchangeFileMissing};
      case FileRole::fitTable:
        return {MessageId::hintFitTableMissing,
                {quotedWholePath("folder", shownFolderOf(path)),
                 nested("shipped", shippedTablesWhere())}};
      case FileRole::someFile:
        // Leaves the switch for the kind's hint below, as outcomes other than missing do.
        break;
    }
  }
  return {kindHint(FailureKind::fileCannotBeOpened)};
}

Message writeFailureHint(CallOutcome outcome) {
  switch (outcome) {
    case CallOutcome::readOnly:
      return {MessageId::hintReadOnly};
    case CallOutcome::inUse:
      return {MessageId::hintFileInUse};
    case CallOutcome::missing:
      return {MessageId::hintFileRemoved};
    // Refused and failed calls, among others, end here.
    default:
      return {kindHint(FailureKind::fileCannotBeWritten)};
  }
}

}  // namespace diadim
