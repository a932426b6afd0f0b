// diadim: adds a diameter dimension to a circle of the host's drawing. The host
// starts it with 18 tokens in the directory of its exchange file and reads the
// rewritten file back as drawing commands.

#include <exception>
#include <new>

#include "base/failure.h"
#include "platform/failure_report.h"
#include "run/run_filter.h"

// Every way the run can end early is caught here, after the stack has unwound
// (so that a new file the run made is removed again), and reported in one line
// with status 1.
int main(int argc, char** argv) {
  using namespace diadim;
  try {
    runFilter(argc, argv);
    return 0;
  } catch (const Failure& failure) {
    reportFailure(failure);
  } catch (const std::bad_alloc&) {
    reportFailure({FailureKind::outOfMemory, {MessageId::noMoreMemory}});
  } catch (const std::exception& exception) {
    reportFailure({FailureKind::internalFault,
                   {MessageId::unexpectedException, {quoted("what", fromUtf8(exception.what()))}}});
  } catch (...) {
    reportFailure({FailureKind::internalFault, {MessageId::unknownException}});
  }
  return 1;
}
