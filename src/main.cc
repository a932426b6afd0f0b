// diadim: adds a diameter dimension to a circle of the host's drawing. The host
// starts it with 18 tokens in the directory of its exchange file and reads the
// rewritten file back as drawing commands.

#include "platform/failure.h"
#include "platform/failure_report.h"
#include "run/run_filter.h"

int main(int argc, char** argv) {
  try {
    diadim::runFilter(argc, argv);
  } catch (const diadim::Failure& failure) {
    diadim::reportFailure(diadim::failureLine(failure));
    return 1;
  }
  return 0;
}
