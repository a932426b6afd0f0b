#pragma once

// The system's file calls with faults put in, for the tests of reading and
// replacing a file: each fault makes a step fail as the system would refuse
// it, a number of times (then the step succeeds again) or every time. The
// calls work on real files; only the faults and the retry's pauses are the
// test's. Nothing of this is in the program.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace diadim::testing {

enum class FileStep {
  openForReading,  // also of the file to answer
  lock,
  read,
  createNewFile,
  takeAttributes,
  write,  // the new file's
  flush,  // the new file's
  rename,
  openInPlace,
  writeInPlace,
  cutInPlace,
  writeBack,
  cutBack,  // the cut after the write-back
};

constexpr int kEveryTime = -1;

struct FileFault {
  FileStep step;
  CallOutcome outcome = CallOutcome::failed;
  int times = kEveryTime;
  bool halfWay = false;  // a write that stops after half of its bytes
  bool kills = false;    // the run ends there, as a kill would end it
};

// What a step that a fault kills throws, instead of the step.
struct RunKilled {};

class FaultyFiles {
 public:
  explicit FaultyFiles(std::vector<FileFault> faults = {}, const FileSystem& real = systemFiles())
      : faults_(std::move(faults)) {
    system_ = real;
    system_.openForReading = [this, real](const SystemPath& path) {
      if (CallResult fault; faultAt(FileStep::openForReading, fault)) {
        return OpenedFile{fault, kNoFile, {}};
      }
      return real.openForReading(path);
    };
    system_.openToAnswer = [this, real](const SystemPath& path, FilePlace& place) {
      if (CallResult fault; faultAt(FileStep::openForReading, fault)) {
        return OpenedFile{fault, kNoFile, {}};
      }
      return real.openToAnswer(path, place);
    };
    system_.lock = [this, real](FileHandle file) {
      if (CallResult fault; faultAt(FileStep::lock, fault)) {
        return fault;
      }
      return real.lock(file);
    };
    system_.read = [this, real](FileHandle file, char* buffer, std::size_t size, std::size_t& got) {
      if (CallResult fault; faultAt(FileStep::read, fault)) {
        return fault;
      }
      return real.read(file, buffer, size, got);
    };
    system_.createNewFile = [this, real](const FilePlace& target, NewFile& file) {
      if (CallResult fault; faultAt(FileStep::createNewFile, fault)) {
        return fault;
      }
      CallResult result = real.createNewFile(target, file);
      newFile_ = file.handle;
      return result;
    };
    system_.takeAttributes = [this, real](FileHandle file, const FilePlace& target, bool exists) {
      if (CallResult fault; faultAt(FileStep::takeAttributes, fault)) {
        return fault;
      }
      return real.takeAttributes(file, target, exists);
    };
    system_.write = [this, real](FileHandle file, std::string_view bytes) {
      FileStep step = FileStep::write;
      if (file == inPlace_) {
        step = inPlaceWrites_++ == 0 ? FileStep::writeInPlace : FileStep::writeBack;
      }
      if (CallResult fault; faultAt(step, fault)) {
        if (lastFault_.halfWay) {
          real.write(file, bytes.substr(0, bytes.size() / 2));
        }
        return fault;
      }
      return real.write(file, bytes);
    };
    system_.cut = [this, real](FileHandle file, unsigned long long length) {
      if (CallResult fault;
          file == inPlace_ &&
          faultAt(inPlaceWrites_ == 1 ? FileStep::cutInPlace : FileStep::cutBack, fault)) {
        return fault;
      }
      return real.cut(file, length);
    };
    system_.flush = [this, real](FileHandle file) {
      if (CallResult fault; file == newFile_ && faultAt(FileStep::flush, fault)) {
        return fault;
      }
      return real.flush(file);
    };
    system_.rename = [this, real](NewFile& file, const FilePlace& target) {
      ++renames_;
      if (CallResult fault; faultAt(FileStep::rename, fault)) {
        return fault;
      }
      return real.rename(file, target);
    };
    system_.openInPlace = [this, real](const FilePlace& target) {
      if (CallResult fault; faultAt(FileStep::openInPlace, fault)) {
        return OpenedFile{fault, kNoFile, {}};
      }
      OpenedFile opened = real.openInPlace(target);
      inPlace_ = opened.handle;
      return opened;
    };
    system_.discard = [this, real](NewFile& file) {
      newFile_ = kNoFile;
      real.discard(file);
    };
    system_.close = [this, real](FileHandle file) {
      if (file == inPlace_) {
        inPlace_ = kNoFile;
      }
      real.close(file);
    };
    system_.holdSignals = [this] { ++held_; };
    system_.releaseSignals = [this] { --held_; };
    system_.pause = [this](std::chrono::milliseconds pause) { paused_ += pause; };
  }
  FaultyFiles(const FaultyFiles&) = delete;
  FaultyFiles& operator=(const FaultyFiles&) = delete;

  const FileSystem& system() const { return system_; }
  // The retry's pauses in all, which these calls do not wait for.
  std::chrono::milliseconds paused() const { return paused_; }
  int renames() const { return renames_; }
  // Whether TERM, INT and HUP are held back at the moment.
  bool signalsHeld() const { return held_ > 0; }

  // Called before each step that a fault can make fail, to look at the folder.
  std::function<void(FileStep)> watch;

 private:
  // Whether a fault of the step is due; its result then.
  bool faultAt(FileStep step, CallResult& result) {
    if (watch) {
      watch(step);
    }
    for (FileFault& fault : faults_) {
      if (fault.step != step || fault.times == 0) {
        continue;
      }
      if (fault.times > 0) {
        --fault.times;
      }
      if (fault.kills) {
        throw RunKilled{};
      }
      lastFault_ = fault;
      result = {fault.outcome, reasonOf(fault.outcome)};
      return true;
    }
    return false;
  }

  static Message reasonOf(CallOutcome outcome) {
    switch (outcome) {
      case CallOutcome::inUse:
        return {MessageId::reasonInUse};
      case CallOutcome::noRoom:
        return {MessageId::reasonDiskFull};
      case CallOutcome::refused:
        return {MessageId::reasonPermissionDenied};
      case CallOutcome::unsupported:
        return {MessageId::reasonOfSystem, {plain("words", U"Operation not supported")}};
      default:
        return {MessageId::reasonInputOutput};
    }
  }

  std::vector<FileFault> faults_;
  FileFault lastFault_{FileStep::openForReading};
  FileSystem system_;
  FileHandle newFile_ = kNoFile;
  FileHandle inPlace_ = kNoFile;
  int inPlaceWrites_ = 0;
  int renames_ = 0;
  int held_ = 0;
  std::chrono::milliseconds paused_{0};
};

}  // namespace diadim::testing
