#include "platform/file_replacement.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "platform/failure.h"

namespace diadim {

const char* const kReadOnlyReason = "the file is read-only";
const char* const kInUseReason = "another program has the file open";
const char* const kNotAFileReason = "the name is not a file on disk but a device or a pipe";

namespace {

// Virus scanners, indexers and sync clients open a file the moment it is
// written and let go of it within a fraction of a second; a second of pauses
// outlasts them and keeps the host's wait short.
constexpr std::chrono::milliseconds kFirstPause{10};
constexpr std::chrono::milliseconds kAllPauses{1000};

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
  const std::optional<std::string> failed = overwrite(answer);
  if (!failed) {
    return;
  }
  if (const std::optional<std::string> notRestored = writeBack(hostBytes)) {
    fail(FailureKind::fileCannotBeWritten,
         "the answer cannot be written to " + quotedPath(path) + ": " + *failed +
             "; writing the host's content back failed too (" + *notRestored +
             "), so the file may hold part of the answer");
  }
  failCannotWrite(path, *failed);
}

std::string tooLargeReason(unsigned long long size, std::size_t maxBytes) {
  return "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
         " bytes such a file may have";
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

std::string quotedPath(const SystemPath& path) {
  return "\"" + toUtf8(shownPath(path)) + "\"";
}

void failCannotWrite(const SystemPath& path, const std::string& reason) {
  fail(FailureKind::fileCannotBeWritten, "the answer cannot be written to " + quotedPath(path) +
                                             ": " + reason + "; the file is left as it was");
}

}  // namespace diadim
