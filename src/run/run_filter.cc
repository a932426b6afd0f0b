#include "run/run_filter.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "annotation/diameter_label.h"
#include "annotation/fit_table.h"
#include "base/failure.h"
#include "drawing/answer_writer.h"
#include "drawing/leader_geometry.h"
#include "drawing/text_placement.h"
#include "input/exchange_reader.h"
#include "input/file_limits.h"
#include "input/run_parameters.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/process.h"
#include "values/saved_text.h"

namespace diadim {

namespace {

// A file of the current directory, where the host put the exchange file and
// the user's fit table.
SystemPath pathInCurrentDirectory(const RunEnvironment& environment, const SystemPath& name) {
  return joinPath(environment.currentDirectory(), name);
}

// The fit table, read only for a class or a combined fit, and before the
// exchange records are interpreted.
std::optional<FitRows> fitTableFor(const RunParameters& parameters,
                                   const RunEnvironment& environment) {
  if (!parameters.fit || !readsFitTable(parameters.fit->form)) {
    return std::nullopt;
  }
  if (parameters.fit->fitTableFileName.native.empty()) {
    // The path would be the folder itself.
    fail(FailureKind::fileCannotBeOpened,
         {MessageId::emptyFitTableName, {nested("token", tokenName(Token::fitTableFileName))}},
         parameters.fit->shiftedTokens.value_or(Message{MessageId::hintCommandLine}));
  }
  const SystemPath path = pathInCurrentDirectory(environment, parameters.fit->fitTableFileName);
  return readFitTable(
      decodeSavedText(environment.readFile(path, kFitTableLimit, FileRole::fitTable).bytes));
}

}  // namespace

Answer computeAnswer(const SystemString& argumentText, const RunEnvironment& environment) {
  const CommandTokens tokens = commandTokens(argumentText);
  // The exchange file is read before the other tokens are converted, so that a
  // missing file is what a run without it reports.
  const SystemPath exchangeFilePath =
      pathInCurrentDirectory(environment, {tokenAt(tokens, Token::exchangeFileName)});
  FileContent host =
      environment.readFile(exchangeFilePath, kExchangeFileLimit, FileRole::exchangeFile);
  const ExchangeRecords records = readExchangeFile(decodeCodePage(host.bytes));
  const RunParameters parameters = readRunParameters(tokens);
  std::optional<FitRows> fitTable = fitTableFor(parameters, environment);
  const DrawingContext context = interpretExchangeRecords(records, parameters);
  requireCircleAndScale(records, context);
  NominalDiameter diameter(parameters, context);
  std::optional<FitSelection> fit;
  FitWidths fitWidths;
  if (parameters.fit) {
    fit = selectFit(*parameters.fit, fitTable, diameter);
    // A table may be megabytes long, and the answer is made without it.
    fitTable.reset();
    fitWidths = measureFit(context, parameters.fit->fitClass, *fit);
  }
  const DiameterLabel label = composeDiameterLabel(parameters, context, diameter);
  const LeaderGeometry leader = computeLeaderGeometry(context, parameters);
  const TextPlacement texts = placeTexts(context, parameters, label, fit, fitWidths);
  return {exchangeFilePath, encodeCodePage(composeAnswer(parameters, context, leader, texts)),
          std::move(host.bytes), std::move(host.asRead)};
}

void runFilter(int argc, char** argv) {
  const RunEnvironment system{currentDirectory, readFileWithPlace};
  const Answer answer = computeAnswer(argumentText(argc, argv), system);
  replaceFile(answer.exchangeFilePath, answer.bytes, answer.hostBytes, answer.exchangeFile);
}

}  // namespace diadim
