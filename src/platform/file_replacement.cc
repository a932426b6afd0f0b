#include "platform/file_replacement.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "base/failure.h"
#include "platform/file_hints.h"

namespace diadim {

const Message kReadOnlyReason{MessageId::reasonReadOnly};
const Message kInUseReason{MessageId::reasonInUse};
const Message kNotAFileReason{MessageId::reasonNotAFile};

namespace {

[[noreturn]] void failOpen(const SystemPath& path, FileRole role, const Message& why) {
  fail(
      FailureKind::fileCannotBeOpened,
      {MessageId::fileCannotBeRead, {nested("file", fileNamed(path, role)), nested("reason", why)}},
      readFailureHint(path, role, why));
}

// Fails with "file cannot be written": the answer cannot be written to the
// path for the reason, and the file is left as it was.
[[noreturn]] void failCannotWrite(const SystemPath& path, const Message& reason) {
  fail(FailureKind::fileCannotBeWritten,
       {MessageId::answerCannotBeWritten, {quotedPath("path", path), nested("reason", reason)}},
       writeFailureHint(reason));
}

// Closes the file when it goes out of scope.
struct OpenFile {
  const FileSystem& system;
  FileHandle handle;
  ~OpenFile() {
    if (handle != kNoFile) {
      system.close(handle);
    }
  }
};

// The new file of a replace, discarded when it goes out of scope: after the
// rename only its handle is closed, else the file goes too, also when a
// failure unwinds the stack.
struct NewFileInScope {
  const FileSystem& system;
  NewFile file;
  ~NewFileInScope() { system.discard(file); }
};

// TERM, INT and HUP held back while this lives.
struct SignalsHeld {
  const FileSystem& system;
  explicit SignalsHeld(const FileSystem& files) : system(files) { system.holdSignals(); }
  ~SignalsHeld() { system.releaseSignals(); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
};

// Virus scanners, indexers and sync clients open a file the moment it is
// written and let go of it within a fraction of a second; a second of pauses
// outlasts them and keeps the host's wait short. The pauses grow (10, 20, 40
// ... ms).
template <typename Try>
CallResult retriedWhileInUse(const FileSystem& system, const Try& tryOnce) {
  std::chrono::milliseconds pause = system.firstPause;
  std::chrono::milliseconds paused{0};
  for (;;) {
    CallResult result = tryOnce();
    if (result.outcome != CallOutcome::inUse || paused >= system.allPauses) {
      return result;
    }
    const std::chrono::milliseconds next = std::min(pause, system.allPauses - paused);
    system.pause(next);
    paused += next;
    pause *= 2;
  }
}

// How the replace by a new file ended, and whether it failed before the new
// file existed.
struct NewFileOutcome {
  CallResult result;
  bool notCreated = false;
};

// The bytes go to a new file beside the target, which takes the target's
// owner and bits, is flushed and is renamed over the target. The new file is
// gone when this returns, whatever happened, so that its blocks are free for
// a write in place.
NewFileOutcome replaceByNewFile(const FileSystem& system, const FileStatus& status,
                                std::string_view bytes) {
  NewFileInScope newFile{system, {}};
  CallResult result = system.createNewFile(status.target, newFile.file);
  if (!result.done()) {
    return {std::move(result), true};
  }
  result = system.takeAttributes(newFile.file.handle, status.target, status.exists);
  if (result.done()) {
    result = system.write(newFile.file.handle, bytes);
  }
  // The answer is on the disk before it takes the file's name, so that even a
  // machine that stops right after the rename shows the host's content or the
  // whole answer, never an empty or partly written file.
  if (result.done()) {
    result = system.flush(newFile.file.handle);
  }
  if (result.done()) {
    result = retriedWhileInUse(system, [&] { return system.rename(newFile.file, status.target); });
  }
  return {std::move(result), false};
}

// Writes the bytes from the file's start, cuts it at length and flushes it;
// the reason when a step fails.
std::optional<Message> overwrite(const FileSystem& system, FileHandle file, std::string_view bytes,
                                 std::size_t length) {
  CallResult result = system.write(file, bytes);
  if (result.done()) {
    result = system.cut(file, length);
  }
  if (result.done()) {
    result = system.flush(file);
  }
  if (result.done()) {
    return std::nullopt;
  }
  return std::move(result.reason);
}

// The answer written into the file itself. It goes out followed by empty
// lines up to at least the file's old length, and only then is the file cut
// at the answer's end: a run killed in between leaves the whole answer and
// empty lines, never the answer followed by the rest of the host's records.
// TERM, INT and HUP wait until the file is whole. When the write fails, the
// host's bytes are written back; the failure says whether they are.
void writeInPlace(const FileSystem& system, const SystemPath& path, const SystemPath& target,
                  std::string_view answer, std::string_view hostBytes) {
  const OpenedFile opened = system.openInPlace(target);
  if (!opened.result.done()) {
    failCannotWrite(path, opened.result.reason);
  }
  const OpenFile file{system, opened.handle};
  std::string padded(answer);
  while (padded.size() < opened.size) {
    padded += "\r\n";
  }
  const SignalsHeld held(system);
  const std::optional<Message> failed = overwrite(system, file.handle, padded, answer.size());
  if (!failed) {
    return;
  }
  if (const std::optional<Message> notRestored =
          overwrite(system, file.handle, hostBytes, hostBytes.size())) {
    fail(FailureKind::fileCannotBeWritten, MessageId::answerPartlyWritten,
         {quotedPath("path", path), nested("reason", *failed),
          nested("writeBackReason", *notRestored)});
  }
  failCannotWrite(path, *failed);
}

// What earlier runs left beside the target, removed as a best effort.
void removeLeftovers(const FileSystem& system, const SystemPath& target) {
  for (const SystemString& name : system.namesLikeNewFiles(target)) {
    if (isNewFileName(name)) {
      system.removeIfOlder(target, name, kLeftoverAge);
    }
  }
}

}  // namespace

Message fileNamed(const SystemPath& path, FileRole role) {
  switch (role) {
    case FileRole::exchangeFile:
      return {MessageId::theExchangeFile, {quotedPath("path", path)}};
    case FileRole::fitTable:
      return {MessageId::theFitTable, {quotedPath("path", path)}};
    case FileRole::someFile:
      break;
  }
  return {MessageId::someFile, {quotedPath("path", path)}};
}

std::string readWholeFile(const SystemPath& path, std::size_t maxBytes, FileRole role) {
  return readWholeFileWith(systemFiles(), path, maxBytes, role);
}

void replaceFile(const SystemPath& path, std::string_view bytes,
                 std::optional<std::string_view> hostBytes) {
  replaceFileWith(systemFiles(), path, bytes, hostBytes);
}

std::string readWholeFileWith(const FileSystem& system, const SystemPath& path,
                              std::size_t maxBytes, FileRole role) {
  const OpenedFile opened = system.openForReading(path);
  if (!opened.result.done()) {
    failOpen(path, role, opened.result.reason);
  }
  const OpenFile file{system, opened.handle};
  if (opened.size > maxBytes) {
    failOpen(path, role, tooLargeReason(opened.size, maxBytes));
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(opened.size));
  char buffer[65536];
  for (;;) {
    std::size_t got = 0;
    const CallResult result = system.read(file.handle, buffer, sizeof buffer, got);
    if (!result.done()) {
      failOpen(path, role, result.reason);
    }
    if (got == 0) {
      break;
    }
    // A file that grows while it is read is held to the same limit.
    if (content.size() + got > maxBytes) {
      failOpen(path, role, tooLargeReason(content.size() + got, maxBytes));
    }
    content.append(buffer, got);
  }
  return content;
}

void replaceFileWith(const FileSystem& system, const SystemPath& path, std::string_view bytes,
                     std::optional<std::string_view> hostBytes) {
  // A file the user may not write stays as it is, as an overwrite would leave
  // it; the rename alone would replace it, since it asks only for the folder.
  const FileStatus status = system.status(path);
  if (status.readOnly) {
    failCannotWrite(path, kReadOnlyReason);
  }
  const bool inPlaceAllowed = status.exists && hostBytes;
  // A file of several names is answered in place, so that every name sees the
  // answer; a rename would give the answer to this name only.
  if (inPlaceAllowed && status.links > 1) {
    writeInPlace(system, path, status.target, bytes, *hostBytes);
    removeLeftovers(system, status.target);
    return;
  }
  const NewFileOutcome replaced = replaceByNewFile(system, status, bytes);
  if (!replaced.result.done()) {
    // Held by another program, no room for the new file, or a folder that
    // takes no new file or refuses the rename: the file itself may still be
    // written.
    if (!inPlaceAllowed || replaced.result.outcome == CallOutcome::failed) {
      if (replaced.notCreated) {
        fail(FailureKind::fileCannotBeOpened, MessageId::newFileCannotBeCreated,
             {quotedPath("path", path), nested("reason", replaced.result.reason)});
      }
      failCannotWrite(path, replaced.result.reason);
    }
    writeInPlace(system, path, status.target, bytes, *hostBytes);
  }
  removeLeftovers(system, status.target);
}

bool isNewFileName(const SystemString& name) {
  if (name.size() != kNewFilePrefix.size() + 8) {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const SystemChar c = name[i];
    const bool fits = i < kNewFilePrefix.size() ? c == static_cast<SystemChar>(kNewFilePrefix[i])
                                                : (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    if (!fits) {
      return false;
    }
  }
  return true;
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
  std::string name(kNewFilePrefix);
  for (int i = 0; i < 8; ++i) {
    name.push_back(kCharacters[bits % 36]);
    bits /= 36;
  }
  return name;
}

MessageArgument quotedPath(std::string_view name, const SystemPath& path) {
  return quotedPath(name, shownPath(path));
}

}  // namespace diadim
