#include "platform/file_faults.h"

#include <map>

namespace diadim {

namespace {
// The steps set to fail, with the number of failures left (kEveryTime: no end).
std::map<FileStep, int> injectedFaults;
}  // namespace

void injectFileFault(FileStep step, int times) {
  if (step == FileStep::none) {
    injectedFaults.clear();
  } else {
    injectedFaults[step] = times;
  }
}

bool fileFaultAt(FileStep step) {
  const auto fault = injectedFaults.find(step);
  if (fault == injectedFaults.end() || fault->second == 0) {
    return false;
  }
  if (fault->second > 0) {
    --fault->second;
  }
  return true;
}

}  // namespace diadim
