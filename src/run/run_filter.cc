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

// Token 15's file, in the current directory beside the exchange file. The
// hint is what to do when blanks shifted the tokens.
std::string fitTableBytes(const SystemPath& name, const std::optional<Message>& shiftedTokens,
                          const RunEnvironment& environment) {
  if (name.native.empty()) {
    // The path would be the folder itself.
    fail(FailureKind::fileCannotBeOpened,
         {MessageId::emptyFitTableName, {nested("token", tokenName(Token::fitTableFileName))}},
         shiftedTokens.value_or(Message{MessageId::hintCommandLine}));
  }
  const SystemPath path = joinPath(environment.currentDirectory(), name);
  return environment.readFile(path, kFitTableLimit, FileRole::fitTable).bytes;
}

// The fit table, read only for a class or a combined fit, and before the
// exchange records are interpreted.
std::optional<FitRows> fitTableFor(const RunParameters& parameters,
                                   const RunEnvironment& environment) {
  if (!parameters.fit || !readsFitTable(parameters.fit->form)) {
    return std::nullopt;
  }
  const FitRequest& fit = *parameters.fit;
  return readFitTable(
      decodeSavedText(fitTableBytes(fit.fitTableFileName, fit.shiftedTokens, environment)));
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
  SystemString line = chosen.front();
  for (std::size_t i = 1; i < chosen.size(); ++i) {
    line += SystemChar(' ') + chosen[i];
  }
  return line;
}

// The fit table's file as the command line with a class would read it, or the
// failure that gave.
void readChoiceTable(ChoiceGround& ground, const RunEnvironment& environment) {
  try {
    ground.fitTable = fitTableBytes({tokenAt(ground.tokens, Token::fitTableFileName)},
                                    shiftedTokensHint(ground.tokens), environment);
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
  const DrawingContext context = interpretExchangeRecords(records, &parameters);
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
  ChoiceGround ground{tokens, environment.currentDirectory(), std::move(host), {}, {}};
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
      joinPath(environment.currentDirectory(), {tokenAt(tokens, Token::exchangeFileName)});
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
