// diadim: adds a diameter dimension to a circle of the host's drawing. The host
// starts it with 18 tokens in the directory of its exchange file and reads the
// rewritten file back as drawing commands.

#include <exception>
#include <new>
#include <optional>

#include "base/failure.h"
#include "choice/ask_designer.h"
#include "choice/last_choice.h"
#include "input/run_parameters.h"
#include "platform/failure_report.h"
#include "platform/process.h"
#include "run/run_filter.h"

namespace {

// diadim --help (or /?) and diadim --version: what diadim is, or its version,
// in the user's language, with nothing read or written.
void showAsked(diadim::StartRequest request) {
  using namespace diadim;
  const Message notice =
      request == StartRequest::usage
          ? Message{MessageId::usage}
          : Message{MessageId::version,
                    {plain("version", fromUtf8(DIADIM_VERSION)),
                     integer("bits", static_cast<long long>(sizeof(void*)) * 8)}};
  const Text text = fromUtf8(messageText(notice, userLanguage()));
  showText(StandardStream::output, text + U"\n", text, BoxIcon::information);
}

}  // namespace

// Every way the run can end early is caught here, after the stack has unwound
// (so that a new file the run made is removed again), and reported in one line
// with status 1.
int main(int argc, char** argv) {
  using namespace diadim;
  try {
    const StartRequest request = startRequest(commandTokens(argumentText(argc, argv)));
    if (request != StartRequest::run) {
      showAsked(request);
      return 0;
    }
    // The designer's choice is kept once the answer is written: a cancel or a
    // failure keeps nothing.
    if (const std::optional<ChoiceFields> chosen = runFilter(argc, argv, askDesigner)) {
      keepLastChoice(userDataFolder(), *chosen);
    }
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
