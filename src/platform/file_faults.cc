#include "platform/file_faults.h"

namespace diadim {

namespace {
FileStep injectedFault = FileStep::none;
}

void injectFileFault(FileStep step) {
  injectedFault = step;
}

bool fileFaultAt(FileStep step) {
  return step != FileStep::none && step == injectedFault;
}

}  // namespace diadim
