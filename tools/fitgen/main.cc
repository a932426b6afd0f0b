// fitgen: writes fit tables for diadim from the building blocks of ISO 286.

#include <string>
#include <vector>

#include "fitgen_command.h"
#include "fitgen_texts.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  using namespace diadim;
  const Language language = userLanguage();
  // The program name in argv[0] is left out. With argc 0 both iterators equal argv, so the list is
  // empty and does not begin past its end.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const fitgen::CommandResult result = fitgen::runFitgen(arguments, language);
  // If the table can't be written, this message and status 1 replace the run's own texts and exit
  // status.
  if (!writeStandardOutput(result.standardOutput)) {
    const Text line = fromUtf8(
        messageText(fitgen::fitgenMessage(fitgen::FitgenText::outputNotWritten), language));
    showText(StandardStream::error, line + U"\n");
    return 1;
  }
  showText(StandardStream::output, fromUtf8(result.shownOutput));
  showText(StandardStream::error, fromUtf8(result.standardError));
  return result.exitStatus;
}
