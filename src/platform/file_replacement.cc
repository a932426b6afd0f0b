#include "platform/file_replacement.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "base/failure.h"
#include "platform/process.h"
#include "platform/program_folder.h"

namespace diadim {

namespace {

// The path as a message argument, shown quoted and cut at its front.
MessageArgument quotedPath(std::string_view name, const SystemPath& path) {
  return diadim::quotedPath(name, shownPath(path));
}

// The folder of a path as a message shows it, with its separator at the end:
// C:\work\ for C:\work\fits.txt.
Text shownFolderOf(const SystemPath& path) {
  const Text shown = shownPath(path);
  const std::size_t separator = shown.find_last_of(U"/\\");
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

// What to do next when a file of the run cannot be read, by the file's role
// and how the call ended: a missing exchange file says how the host must start
// diadim, a missing fit table where it was looked for and where the tables
// that come with diadim are; any other, the kind's own.
Message readFailureHint(const SystemPath& path, FileRole role, CallOutcome outcome) {
  if (outcome == CallOutcome::missing && role == FileRole::exchangeFile) {
    return {MessageId::hintExchangeFileMissing};
  }
  if (outcome == CallOutcome::missing && role == FileRole::fitTable) {
    return {
        MessageId::hintFitTableMissing,
        {quotedWholePath("folder", shownFolderOf(path)), nested("shipped", shippedTablesWhere())}};
  }
  return {kindHint(FailureKind::fileCannotBeOpened)};
}

// What to do next when the answer cannot be written, by how the call ended: a
// read-only file, a file another program holds and a file that is gone have
// their own; any other, a full disk among them, the kind's.
Message writeFailureHint(CallOutcome outcome) {
  switch (outcome) {
    case CallOutcome::readOnly:
      return {MessageId::hintReadOnly};
    case CallOutcome::inUse:
      return {MessageId::hintFileInUse};
    case CallOutcome::missing:
      return {MessageId::hintFileRemoved};
    default:
      return {kindHint(FailureKind::fileCannotBeWritten)};
  }
}

Message tooLargeReason(unsigned long long size, std::size_t maxBytes) {
  return {MessageId::reasonTooLarge,
          {integer("size", static_cast<long long>(size)),
           integer("limit", static_cast<long long>(maxBytes))}};
}

[[noreturn]] void failOpen(const SystemPath& path, FileRole role, const CallResult& why) {
  fail(FailureKind::fileCannotBeOpened,
       {MessageId::fileCannotBeRead,
        {nested("file", fileNamed(path, role)), nested("reason", why.reason)}},
       why.reason.id == MessageId::reasonLocked ? Message{MessageId::hintFileLocked}
                                                : readFailureHint(path, role, why.outcome));
}

// The answer is not written over another program's change, nor where the
// file was removed (its folder perhaps with it), so that nothing is there.
[[noreturn]] void failChanged(const SystemPath& path, bool gone = false) {
  fail(FailureKind::fileCannotBeWritten,
       {gone ? MessageId::answerNotWrittenFileGone : MessageId::answerNotWrittenOverChange,
        {quotedPath("path", path)}},
       gone ? writeFailureHint(CallOutcome::missing) : Message{MessageId::hintFileChanged});
}

// Fails with "file cannot be written": the answer cannot be written to the
// path for the reason, and the file is left as it was.
[[noreturn]] void failCannotWrite(const SystemPath& path, const CallResult& why) {
  if (why.outcome == CallOutcome::missing) {
    failChanged(path, true);
  }
  fail(FailureKind::fileCannotBeWritten,
       {MessageId::answerCannotBeWritten, {quotedPath("path", path), nested("reason", why.reason)}},
       writeFailureHint(why.outcome));
}

[[noreturn]] void failNotCreated(const SystemPath& path, const CallResult& why) {
  fail(FailureKind::fileCannotBeOpened, MessageId::newFileCannotBeCreated,
       {quotedPath("path", path), nested("reason", why.reason)});
}

// Reads the open file to its end, refused once it holds more than maxBytes (a
// file that grows while it is read is held to the limit too).
CallResult readToEnd(const FileSystem& system, FileHandle file, std::string& content,
                     std::size_t maxBytes) {
  char buffer[65536];
  for (std::size_t got = 1; got > 0;) {
    if (CallResult result = system.read(file, buffer, sizeof buffer, got); !result.done()) {
      return result;
    }
    if (content.size() + got > maxBytes) {
      return {CallOutcome::failed, tooLargeReason(content.size() + got, maxBytes)};
    }
    content.append(buffer, got);
  }
  return {};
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

// A place whose folder and file are closed with the last copy of it.
std::shared_ptr<const FilePlace> heldPlace(const FileSystem& system, FilePlace place) {
  const auto close = system.close;
  return {new FilePlace(std::move(place)), [close](const FilePlace* held) {
            for (const FileHandle handle : {held->file, held->folder}) {
              if (handle != kNoFile) {
                close(handle);
              }
            }
            delete held;
          }};
}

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
};

// Virus scanners, indexers and sync clients open a file the moment it is
// written and let go of it within a fraction of a second; a second of pauses
// outlasts them and keeps the host's wait short. The pauses grow (10, 20, 40
// ... ms); another run's lock is waited for twice as long.
constexpr std::chrono::milliseconds kFirstPause{10};
constexpr std::chrono::milliseconds kAllPauses{1000};
constexpr std::chrono::milliseconds kAllLockPauses{2000};

CallResult retriedWhileInUse(const FileSystem& system, const std::function<CallResult()>& tryOnce,
                             std::chrono::milliseconds allPauses = kAllPauses) {
  std::chrono::milliseconds pause = kFirstPause;
  std::chrono::milliseconds paused{0};
  for (;;) {
    CallResult result = tryOnce();
    if (result.outcome != CallOutcome::inUse || paused >= allPauses) {
      return result;
    }
    const std::chrono::milliseconds next = std::min(pause, allPauses - paused);
    system.pause(next);
    paused += next;
    pause *= 2;
  }
}

// Whether the file is still the one the run read, as it was then; always so
// when the read is not known.
bool unchangedSinceRead(const FileAsRead& asRead, const FileIdentity& now) {
  return !asRead.identity.known || now == asRead.identity;
}

// Fails unless the file may still be answered: not made read-only, and still
// the one the run read, as it was then.
void failUnlessAnswerable(const SystemPath& path, const FileStatus& now, const FileAsRead& asRead) {
  if (now.readOnly) {
    failCannotWrite(path, {CallOutcome::readOnly, {MessageId::reasonReadOnly}});
  }
  if (!unchangedSinceRead(asRead, now.identity)) {
    failChanged(path, !now.exists);
  }
}

// The bytes go to a new file beside the target, which takes the target's
// owner and bits, is flushed and is renamed over the target. The new file is
// gone when this returns, whatever happened, so that its blocks are free for
// a write in place. Fails unless the file itself may still take the answer
// (inPlaceAllowed): it may after a refusal by another program that holds the
// file, a full disk, a folder that takes no new file or refuses the rename, or
// a file system that cannot give the new file what the file has.
CallResult replaceByNewFile(const FileSystem& system, const SystemPath& path,
                            const FilePlace& place, const FileStatus& status,
                            std::string_view bytes, const FileAsRead& asRead, bool inPlaceAllowed) {
  NewFileInScope newFile{system, {}};
  CallResult result = system.createNewFile(place, newFile.file);
  const auto inPlaceServes = [&] {
    return inPlaceAllowed && result.outcome != CallOutcome::failed &&
           result.outcome != CallOutcome::missing;
  };
  if (!result.done()) {
    if (!inPlaceServes()) {
      failNotCreated(path, result);
    }
    return result;
  }
  // The owner and the attributes after the last write, which would clear
  // some of them (a program's capabilities).
  result = system.write(newFile.file.handle, bytes);
  if (result.done()) {
    result = system.takeAttributes(newFile.file.handle, place, status.exists);
  }
  // The answer is on the disk before it takes the file's name, so that even a
  // machine that stops right after the rename shows the host's content or the
  // whole answer, never an empty or partly written file.
  if (result.done()) {
    result = system.flush(newFile.file.handle);
  }
  if (result.done()) {
    // The last moment another program's change can still be kept, before
    // each try.
    result = retriedWhileInUse(system, [&] {
      failUnlessAnswerable(path, system.status(place), asRead);
      return system.rename(newFile.file, place);
    });
  }
  if (!result.done() && !inPlaceServes()) {
    failCannotWrite(path, result);
  }
  return result;
}

// Writes the bytes from the file's start, cuts it at length and flushes it.
CallResult overwrite(const FileSystem& system, FileHandle file, std::string_view bytes,
                     std::size_t length) {
  CallResult result = system.write(file, bytes);
  if (result.done()) {
    result = system.cut(file, length);
  }
  if (result.done()) {
    result = system.flush(file);
  }
  return result;
}

// One write of up to a page is never cut short by a signal or a kill: the file
// shows all of it or none of it. A longer one can stop between its blocks.
constexpr std::size_t kOneWriteWhole = 4096;

// The file's content as it is now; none when it cannot be read.
std::optional<std::string> contentNow(const FileSystem& system, const FilePlace& place) {
  const OpenedFile opened = system.openForReading(place.target);
  if (!opened.result.done()) {
    return std::nullopt;
  }
  const OpenFile file{system, opened.handle};
  std::string content;
  if (!readToEnd(system, file.handle, content, std::numeric_limits<std::size_t>::max()).done()) {
    return std::nullopt;
  }
  return content;
}

// The answer written into the file itself. It goes out followed by empty
// lines up to the file's old length, and only then is the file cut
// at the answer's end: a run killed in between leaves the whole answer and
// empty lines, never the answer followed by the rest of the host's records.
// TERM, INT and HUP wait until the file is whole. When the write fails, the
// host's bytes are written back; the failure says what the file holds then.
// why is the reason the file is written in place, for a file too large for it.
void writeInPlace(const FileSystem& system, const SystemPath& path, const FilePlace& place,
                  std::string_view answer, std::string_view hostBytes, const FileAsRead& asRead,
                  const Message& why) {
  const OpenedFile opened = system.openInPlace(place);
  if (!opened.result.done()) {
    failCannotWrite(path, opened.result);
  }
  const OpenFile file{system, opened.handle};
  if (!unchangedSinceRead(asRead, opened.identity)) {
    failChanged(path);
  }
  const std::string padded = paddedWithEmptyLines(answer, opened.identity.size);
  if (padded.size() > kOneWriteWhole) {
    failCannotWrite(path,
                    {CallOutcome::failed,
                     {MessageId::reasonTooLargeInPlace,
                      {nested("why", why), integer("limit", static_cast<long long>(kOneWriteWhole)),
                       integer("size", static_cast<long long>(padded.size()))}}});
  }
  const SignalsHeld held(system);
  const CallResult written = overwrite(system, file.handle, padded, answer.size());
  if (written.done()) {
    return;
  }
  const CallResult writtenBack = overwrite(system, file.handle, hostBytes, hostBytes.size());
  if (!writtenBack.done()) {
    // What the file holds is read back, so that the failure says only that.
    const std::optional<std::string> now = contentNow(system, place);
    if (now && *now == hostBytes) {
      failCannotWrite(path, written);
    }
    const bool answerWhole = now && now->size() >= answer.size() &&
                             now->compare(0, answer.size(), answer) == 0 &&
                             now->find_first_not_of("\r\n", answer.size()) == std::string::npos;
    fail(FailureKind::fileCannotBeWritten,
         answerWhole ? MessageId::answerWrittenUnconfirmed : MessageId::answerPartlyWritten,
         {quotedPath("path", path), nested("reason", written.reason),
          nested("writeBackReason", writtenBack.reason)});
  }
  failCannotWrite(path, written);
}

// A new file left behind by a run that ended before it could remove it (a
// power cut, a kill at the moment it had a name) is removed by a later run in
// that folder once it is this old, so that it cannot be the file of a run
// still going on.
constexpr std::chrono::seconds kLeftoverAge{3600};

// What earlier runs left beside the target, removed as a best effort.
void removeLeftovers(const FileSystem& system, const FilePlace& place) {
  for (const SystemString& name : system.namesLikeNewFiles(place)) {
    if (isNewFileName(name)) {
      system.removeIfOlder(place, name, kLeftoverAge);
    }
  }
}

}  // namespace

// The exchange file is found once, before it is read: the file that is read
// is the file that is answered, and what it was is what the handle that read
// it says, at the moment it was opened, so that any change from then on is
// seen. A run that finds it locked by another lets go of it while it waits,
// since on Windows an open file can keep the other run from renaming its
// answer over it, and opens it again: what it then reads is that answer.
FileContent readWholeFileWith(const FileSystem& system, const SystemPath& path,
                              std::size_t maxBytes, FileRole role) {
  const bool toAnswer = role == FileRole::exchangeFile;
  std::shared_ptr<const FilePlace> held;
  OpenedFile opened;
  const auto openOnce = [&] {
    if (!toAnswer) {
      opened = system.openForReading(path);
      return opened.result;
    }
    FilePlace place;
    opened = system.openToAnswer(path, place);
    if (!opened.result.done()) {
      return opened.result;
    }
    held = heldPlace(system, std::move(place));
    if (const CallResult locked = system.lock(opened.handle); !locked.done()) {
      held.reset();
      return CallResult{locked.outcome, {MessageId::reasonLocked}};
    }
    return opened.result;
  };
  if (const CallResult result =
          retriedWhileInUse(system, openOnce, toAnswer ? kAllLockPauses : kAllPauses);
      !result.done()) {
    failOpen(path, role, result);
  }
  const OpenFile plainRead{system, toAnswer ? kNoFile : opened.handle};
  FileAsRead asRead = toAnswer ? FileAsRead{std::move(held), opened.identity} : FileAsRead{};
  if (opened.identity.size > maxBytes) {
    failOpen(path, role, {CallOutcome::failed, tooLargeReason(opened.identity.size, maxBytes)});
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(opened.identity.size));
  if (const CallResult read = readToEnd(system, opened.handle, content, maxBytes); !read.done()) {
    failOpen(path, role, read);
  }
  return {std::move(content), std::move(asRead)};
}

void replaceFileWith(const FileSystem& system, const SystemPath& path, std::string_view bytes,
                     std::optional<std::string_view> hostBytes, const FileAsRead& asRead) {
  std::shared_ptr<const FilePlace> held = asRead.place;
  if (!held) {
    FilePlace place;
    if (const CallResult located = system.locate(path, place); !located.done()) {
      failNotCreated(path, located);
    }
    held = heldPlace(system, std::move(place));
  }
  const FilePlace& place = *held;
  // A file the user may not write stays as it is, as an overwrite would leave
  // it; the rename alone would replace it, since it asks only for the folder.
  const FileStatus status = system.status(place);
  failUnlessAnswerable(path, status, asRead);
  const bool inPlaceAllowed = status.exists && hostBytes;
  // A name that can be neither replaced nor removed never gets a new file
  // beside it, which would stay.
  if (status.nameFixed && !inPlaceAllowed) {
    failCannotWrite(path, {CallOutcome::refused, {MessageId::reasonNameFixed}});
  }
  // A file of several names is answered in place, so that every name sees the
  // answer; a rename would give the answer to this name only.
  if (inPlaceAllowed && (status.links > 1 || status.nameFixed)) {
    writeInPlace(system, path, place, bytes, *hostBytes, asRead,
                 {status.nameFixed ? MessageId::reasonNameFixed : MessageId::reasonSeveralNames});
  } else if (const CallResult replaced =
                 replaceByNewFile(system, path, place, status, bytes, asRead, inPlaceAllowed);
             !replaced.done()) {
    writeInPlace(system, path, place, bytes, *hostBytes, asRead, replaced.reason);
  }
  removeLeftovers(system, place);
}

std::string paddedWithEmptyLines(std::string_view answer, unsigned long long length) {
  std::string padded(answer);
  while (padded.size() < length) {
    padded += padded.size() + 1 < length ? "\r\n" : "\n";
  }
  return padded;
}

Message fileNamed(const SystemPath& path, FileRole role) {
  const MessageId id = role == FileRole::exchangeFile ? MessageId::theExchangeFile
                       : role == FileRole::fitTable   ? MessageId::theFitTable
                                                      : MessageId::someFile;
  return {id, {quotedPath("path", path)}};
}

bool isNewFileName(const SystemString& name) {
  const auto drawn = [](SystemChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); };
  return name.size() == kNewFilePrefix.size() + 8 &&
         std::equal(kNewFilePrefix.begin(), kNewFilePrefix.end(), name.begin()) &&
         std::all_of(name.begin() + kNewFilePrefix.size(), name.end(), drawn);
}

std::string newFileName() {
  // Eight characters of 36 kinds take 42 bits; fresh ones from the system each
  // time, so that two runs at the same moment pick different names.
  static const char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::uint64_t bits = freshNameBits();
  std::string name(kNewFilePrefix);
  for (int i = 0; i < 8; ++i) {
    name.push_back(kCharacters[bits % 36]);
    bits /= 36;
  }
  return name;
}

// Made before main, not at the first use: with MinGW's threads, the first
// guarded static of a run starts their library, whose calls for the thread
// and an event go to Wine's server at a cost of their own.
const FileSystem kSystemFiles;

const FileSystem& systemFiles() {
  return kSystemFiles;
}

void twin::pause(std::chrono::milliseconds length) {
  std::this_thread::sleep_for(length);
}

}  // namespace diadim
