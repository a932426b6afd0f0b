#include "run/run_filter.h"

#include <optional>
#include <string>
#include <utility>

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
#include "values/number_text.h"
#include "values/saved_text.h"

namespace diadim {

namespace {

// A file of the current directory, where the host put the exchange file and
// the user's fit table.
SystemPath pathInCurrentDirectory(const RunEnvironment& environment, const SystemPath& name) {
  return joinPath(environment.currentDirectory(), name);
}

// Token 15's file, as the fit asks for it.
std::string fitTableBytes(const FitRequest& fit, const RunEnvironment& environment) {
  if (fit.fitTableFileName.native.empty()) {
    // The path would be the folder itself.
    fail(FailureKind::fileCannotBeOpened,
         {MessageId::emptyFitTableName, {nested("token", tokenName(Token::fitTableFileName))}},
         fit.shiftedTokens.value_or(Message{MessageId::hintCommandLine}));
  }
  const SystemPath path = pathInCurrentDirectory(environment, fit.fitTableFileName);
  return environment.readFile(path, kFitTableLimit, FileRole::fitTable).bytes;
}

// The fit table, read only for a class or a combined fit, and before the
// exchange records are interpreted.
std::optional<FitRows> fitTableFor(const RunParameters& parameters,
                                   const RunEnvironment& environment) {
  if (!parameters.fit || !readsFitTable(parameters.fit->form)) {
    return std::nullopt;
  }
  return readFitTable(decodeSavedText(fitTableBytes(*parameters.fit, environment)));
}

bool asksForChoice(const CommandTokens& tokens) {
  const auto position = static_cast<std::size_t>(Token::fitClass);
  return tokens.size() > position && tokens[position] == SystemString(1, '?');
}

// The command line as the host would write it with the fields as tokens 11 to
// 14, joined again: a blank typed into a field cuts its token in two, as it
// would on the command line.
SystemString withChoice(const CommandTokens& tokens, const ChoiceFields& fields) {
  CommandTokens chosen = tokens;
  const auto put = [&chosen](Token token, const Text& text, const Text& ifEmpty) {
    chosen[static_cast<std::size_t>(token)] = encodeArgument(text.empty() ? ifEmpty : text);
  };
  put(Token::extraText, fields.extraText, U"N");
  put(Token::toleranceStyle, toText(static_cast<std::int32_t>(fields.form)), U"0");
  put(Token::diameterCount, fields.count, U"0");
  put(Token::fitClass, fields.tolerance, U"z");
  SystemString line;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    line += (i == 0 ? SystemString() : SystemString(1, ' ')) + chosen[i];
  }
  return line;
}

// The fit table's file as the command line with a class would read it, or the
// failure that gave.
void readChoiceTable(ChoiceGround& ground, const RunEnvironment& environment) {
  try {
    const FitRequest anyClass{U"",
                              ClassForm{},
                              {tokenAt(ground.tokens, Token::fitTableFileName)},
                              shiftedTokensHint(ground.tokens)};
    ground.fitTable = fitTableBytes(anyClass, environment);
  } catch (const Failure& failure) {
    ground.fitTableFailure = failure;
  }
}

// The run after the exchange file is read.
Answer answerOf(const CommandTokens& tokens, const SystemPath& exchangeFilePath, FileContent host,
                const RunEnvironment& environment) {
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
  return {exchangeFilePath,      encodeCodePage(composeAnswer(parameters, context, leader, texts)),
          std::move(host.bytes), std::move(host.asRead),
          label.labelText,       std::move(fit)};
}

// The designer's choice of tokens 11 to 14, asked once the command line
// without a tolerance could be answered: a fault no choice can cure is reported
// first, without a window.
Answer askedAnswer(const CommandTokens& tokens, FileContent host, const RunEnvironment& environment,
                   const ChoiceAsker& ask) {
  ChoiceGround ground;
  ground.tokens = tokens;
  ground.currentDirectory = environment.currentDirectory();
  ground.exchangeFile = std::move(host);
  answerWithChoice(ground, {});
  readChoiceTable(ground, environment);
  const std::optional<ChoiceFields> chosen = ask(ground);
  if (!chosen) {
    fail(FailureKind::cancelled, MessageId::choiceCancelled);
  }
  return answerWithChoice(ground, *chosen);
}

}  // namespace

Answer computeAnswer(const SystemString& argumentText, const RunEnvironment& environment,
                     const ChoiceAsker& ask) {
  const CommandTokens tokens = commandTokens(argumentText);
  // The exchange file is read before the other tokens are converted, so that a
  // missing file is what a run without it reports.
  const SystemPath exchangeFilePath =
      pathInCurrentDirectory(environment, {tokenAt(tokens, Token::exchangeFileName)});
  FileContent host =
      environment.readFile(exchangeFilePath, kExchangeFileLimit, FileRole::exchangeFile);
  if (ask && asksForChoice(tokens)) {
    return askedAnswer(tokens, std::move(host), environment, ask);
  }
  return answerOf(tokens, exchangeFilePath, std::move(host), environment);
}

Answer answerWithChoice(const ChoiceGround& ground, const ChoiceFields& fields) {
  // Every file as the ground holds it: the exchange file with its place and
  // state as read, and the table or its failure.
  const RunEnvironment asRead{
      [&ground] { return ground.currentDirectory; },
      [&ground](const SystemPath&, std::size_t, FileRole role) -> FileContent {
        if (role == FileRole::exchangeFile) {
          return ground.exchangeFile;
        }
        if (!ground.fitTable) {
          throw ground.fitTableFailure.value();
        }
        return *ground.fitTable;
      }};
  return computeAnswer(withChoice(ground.tokens, fields), asRead);
}

std::optional<ChoiceFields> runFilter(int argc, char** argv, const ChoiceAsker& ask) {
  std::optional<ChoiceFields> chosen;
  const ChoiceAsker noted = [&](const ChoiceGround& ground) {
    chosen = ask(ground);
    return chosen;
  };
  const RunEnvironment system{currentDirectory, readFileWithPlace};
  const Answer answer = computeAnswer(argumentText(argc, argv), system, ask ? noted : ask);
  replaceFile(answer.exchangeFilePath, answer.bytes, answer.hostBytes, answer.exchangeFile);
  return chosen;
}

}  // namespace diadim
