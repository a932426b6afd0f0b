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
  rename,
};

// Makes the given step fail as if the system had refused it, until another
// step (or FileStep::none) is set. Only tests call this.
void injectFileFault(FileStep step);

// Whether the step is to fail; the implementations ask before each step.
bool fileFaultAt(FileStep step);

}  // namespace diadim
