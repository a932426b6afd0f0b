#pragma once

namespace diadim {

// The steps of readWholeFile and replaceFile, for tests that make one fail.
enum class FileStep {
  none,
  openForReading,
  read,
  createNewFile,
  write,  // fails after half of the bytes are written, as on a full disk
  flush,
  rename,        // refused for a cause other than use: fails at once
  renameInUse,   // refused because another program has the file open
  openInPlace,   // the file cannot be opened for writing: its holder shares no writing
  writeInPlace,  // fails after half of the answer is written into the file itself
  writeBack,     // the host's bytes cannot be written back either
};

// As many times as the step is taken.
constexpr int kEveryTime = -1;

// Makes the given step fail as if the system had refused it, the given number
// of times (then it succeeds again) or every time. Several steps may be set
// together; FileStep::none clears them all. Only tests call this.
void injectFileFault(FileStep step, int times = kEveryTime);

// Whether the step is to fail this time; the implementations ask before each
// step.
bool fileFaultAt(FileStep step);

}  // namespace diadim
