#include "input/run_parameters.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/failure.h"
#include "values/number_text.h"
#include "values/rounding.h"

namespace diadim {

namespace {

// What each token is for, as the failure messages name it.
const MessageId kTokenRoles[] = {
    MessageId::roleExchangeFileName,   MessageId::roleLineColour,
    MessageId::roleLabelTextType,      MessageId::roleLabelWidthMode,
    MessageId::roleExtraTextPlacement, MessageId::roleUnusedNumber,
    MessageId::roleUnusedNumber,       MessageId::roleTextLift,
    MessageId::roleArrowLength,        MessageId::roleArrowHalfAngle,
    MessageId::roleLabelDecimals,      MessageId::roleExtraText,
    MessageId::roleUnusedNumber,       MessageId::roleUnusedNumber,
    MessageId::roleFitClass,           MessageId::roleFitTableFileName,
    MessageId::roleToleranceTextType,  MessageId::roleLabelMark,
};

}  // namespace

Message tokenName(int position) {
  return {MessageId::token, {integer("number", position), nested("role", {kTokenRoles[position]})}};
}

namespace {

Text textToken(const CommandTokens& tokens, int position) {
  return decodeArgument(tokenAt(tokens, position));
}

double numberToken(const CommandTokens& tokens, int position) {
  return toNumber(textToken(tokens, position), [position] { return tokenName(position); });
}

}  // namespace

CommandTokens commandTokens(const SystemString& argumentText) {
  CommandTokens tokens;
  if (argumentText.empty()) {
    return tokens;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = argumentText.find(SystemChar(' '), start);
    tokens.push_back(argumentText.substr(start, blank - start));
    if (blank == SystemString::npos) {
      return tokens;
    }
    start = blank + 1;
  }
}

StartRequest startRequest(const CommandTokens& tokens) {
  // Blanks may follow the one token: the command prompt leaves the blank before
  // a redirection (diadim --help > help.txt).
  if (tokens.empty() || std::any_of(tokens.begin() + 1, tokens.end(),
                                    [](const SystemString& t) { return !t.empty(); })) {
    return StartRequest::run;
  }
  const Text token = decodeArgument(tokens[0]);
  if (token == U"--help" || token == U"/?") {
    return StartRequest::usage;
  }
  return token == U"--version" ? StartRequest::version : StartRequest::run;
}

const SystemString& tokenAt(const CommandTokens& tokens, int position) {
  if (position >= static_cast<int>(tokens.size())) {
    fail(FailureKind::subscriptOutOfRange, MessageId::missingToken,
         {integer("count", static_cast<long long>(tokens.size())),
          nested("token", tokenName(position))});
  }
  return tokens[static_cast<std::size_t>(position)];
}

RunParameters readRunParameters(const CommandTokens& tokens) {
  RunParameters p;
  p.exchangeFileName = {tokenAt(tokens, 0)};
  p.lineColor = textToken(tokens, 1);
  p.labelTextType = textToken(tokens, 2);
  p.toleranceTextType = textToken(tokens, 16);
  p.labelWidthMode = integerPart(numberToken(tokens, 3));
  p.extraTextPlacement = integerPart(numberToken(tokens, 4));
  p.extraText = textToken(tokens, 11);
  numberToken(tokens, 5);
  numberToken(tokens, 6);
  p.arrowLength = numberToken(tokens, 8);
  p.textLift = numberToken(tokens, 7);
  p.arrowHalfAngle = numberToken(tokens, 9);
  p.labelDecimals = numberToken(tokens, 10);
  numberToken(tokens, 12);
  numberToken(tokens, 13);
  Text fitClass = textToken(tokens, 14);
  p.labelMark = textToken(tokens, 17);
  if (p.extraText == U"N" || p.extraText == U"n") {
    p.extraText.clear();
  }
  if (fitClass != U"z" && fitClass != U"Z") {
    p.fit = FitRequest{std::move(fitClass), SystemPath{tokenAt(tokens, 15)}};
  }
  return p;
}

}  // namespace diadim
