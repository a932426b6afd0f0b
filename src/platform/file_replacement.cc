#include "platform/file_replacement.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "base/failure.h"

namespace diadim {

const Message kReadOnlyReason{MessageId::reasonReadOnly};
const Message kInUseReason{MessageId::reasonInUse};
const Message kNotAFileReason{MessageId::reasonNotAFile};

namespace {

// Virus scanners, indexers and sync clients open a file the moment it is
// written and let go of it within a fraction of a second; a second of pauses
// outlasts them and keeps the host's wait short.
constexpr std::chrono::milliseconds kFirstPause{10};
constexpr std::chrono::milliseconds kAllPauses{1000};

// What to do next when the answer cannot be written: a read-only file and a
// file another program holds have their own; any other, a full disk among
// them, the kind's.
Message writeFailureHint(const Message& reason) {
  if (reason.id == MessageId::reasonReadOnly) {
    return {MessageId::hintReadOnly};
  }
  if (reason.id == MessageId::reasonInUse) {
    return {MessageId::hintFileInUse};
  }
  return {kindHint(FailureKind::fileCannotBeWritten)};
}

}  // namespace

ReplaceTry replaceWithRetry(const std::function<ReplaceTry()>& tryReplace) {
  std::chrono::milliseconds pause = kFirstPause;
  std::chrono::milliseconds paused{0};
  for (;;) {
    ReplaceTry attempt = tryReplace();
    if (attempt.outcome != ReplaceOutcome::inUse || paused >= kAllPauses) {
      return attempt;
    }
    const std::chrono::milliseconds next = std::min(pause, kAllPauses - paused);
    std::this_thread::sleep_for(next);
    paused += next;
    pause *= 2;
  }
}

void overwriteWithWriteBack(const SystemPath& path, std::string_view answer,
                            std::string_view hostBytes, const Overwrite& overwrite,
                            const Overwrite& writeBack) {
  const std::optional<Message> failed = overwrite(answer);
  if (!failed) {
    return;
  }
  if (const std::optional<Message> notRestored = writeBack(hostBytes)) {
    fail(FailureKind::fileCannotBeWritten, MessageId::answerPartlyWritten,
         {quotedPath("path", path), nested("reason", *failed),
          nested("writeBackReason", *notRestored)});
  }
  failCannotWrite(path, *failed);
}

Message tooLargeReason(unsigned long long size, std::size_t maxBytes) {
  return {MessageId::reasonTooLarge,
          {integer("size", static_cast<long long>(size)),
           integer("limit", static_cast<long long>(maxBytes))}};
}

std::string newFileName() {
  // Eight characters of 36 kinds take 42 bits; a fresh 64 from the system each
  // time, so that two runs at the same moment pick different names.
  static const char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::uint64_t bits = (std::uint64_t{random()} << 32) | random();
  std::string name = "~dd";
  for (int i = 0; i < 8; ++i) {
    name.push_back(kCharacters[bits % 36]);
    bits /= 36;
  }
  return name;
}

MessageArgument quotedPath(std::string_view name, const SystemPath& path) {
  return quotedPath(name, shownPath(path));
}

void failCannotWrite(const SystemPath& path, const Message& reason) {
  fail(FailureKind::fileCannotBeWritten,
       {MessageId::answerCannotBeWritten, {quotedPath("path", path), nested("reason", reason)}},
       writeFailureHint(reason));
}

}  // namespace diadim
