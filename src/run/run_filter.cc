#include "run/run_filter.h"

#include <utility>

#include "annotation/diameter_label.h"
#include "annotation/fit_table.h"
#include "drawing/answer_writer.h"
#include "drawing/leader_geometry.h"
#include "drawing/text_placement.h"
#include "input/exchange_reader.h"
#include "input/file_limits.h"
#include "input/run_parameters.h"
#include "platform/code_page.h"
#include "platform/command_line.h"
#include "platform/current_directory.h"
#include "platform/files.h"

namespace diadim {

namespace {

// A file of the current directory, where the host put the exchange file and
// the user's fit table.
SystemPath pathInCurrentDirectory(const RunEnvironment& environment, const SystemPath& name) {
  return joinPath(environment.currentDirectory(), name);
}

}  // namespace

Answer computeAnswer(const SystemString& argumentText, const RunEnvironment& environment) {
  const CommandTokens tokens = commandTokens(argumentText);
  // The exchange file is read before the other tokens are converted, so that a
  // missing file is what a run without it reports.
  const SystemPath exchangeFilePath = pathInCurrentDirectory(environment, {tokenAt(tokens, 0)});
  std::string hostBytes =
      environment.readFile(exchangeFilePath, kExchangeFileLimit, FileRole::exchangeFile);
  const ExchangeRecords records = readExchangeFile(decodeCodePage(hostBytes));
  const RunParameters parameters = readRunParameters(tokens);
  FitRows fitRows;
  if (parameters.fitTableFileName) {
    const SystemPath fitTablePath =
        pathInCurrentDirectory(environment, *parameters.fitTableFileName);
    fitRows = readFitTable(
        decodeCodePage(environment.readFile(fitTablePath, kFitTableLimit, FileRole::fitTable)));
  }
  const DrawingContext context = interpretExchangeRecords(records, parameters);
  const FitSelection fit = selectFit(parameters, fitRows, context);
  const DiameterLabel label = composeDiameterLabel(parameters, context);
  const LeaderGeometry leader = computeLeaderGeometry(context, parameters);
  const TextPlacement texts = placeTexts(context, parameters, label, fit);
  return {exchangeFilePath, encodeAnswer(composeAnswer(parameters, context, leader, texts)),
          std::move(hostBytes)};
}

void runFilter(int argc, char** argv) {
  const RunEnvironment system{currentDirectory, readWholeFile};
  const Answer answer = computeAnswer(argumentText(argc, argv), system);
  writeExchangeFile(answer.exchangeFilePath, answer.bytes, answer.hostBytes);
}

}  // namespace diadim
