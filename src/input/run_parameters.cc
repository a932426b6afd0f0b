#include "input/run_parameters.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "base/failure.h"
#include "input/number_token_mistakes.h"
#include "values/number_text.h"
#include "values/text_cutting.h"
#include "values/wide_characters.h"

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
    MessageId::roleToleranceStyle,     MessageId::roleDiameterCount,
    MessageId::roleFitClass,           MessageId::roleFitTableFileName,
    MessageId::roleToleranceTextType,  MessageId::roleLabelMark,
};

constexpr std::size_t kTokenCount = 18;

Text textToken(const CommandTokens& tokens, Token token) {
  return decodeArgument(tokenAt(tokens, token));
}

// A number token; one that is no number says, where blanks shifted the
// tokens, which token they emptied or pushed along.
double numberToken(const CommandTokens& tokens, Token token) {
  const Text text = textToken(tokens, token);
  if (const std::optional<double> number = numberIn(text)) {
    return *number;
  }
  const auto what = [token] { return tokenName(token); };
  if (const std::optional<Message> shifted = shiftedTokensHint(tokens)) {
    return toNumber(text, what, *shifted);
  }
  if (std::optional<Failure> mistake =
          numberTokenMistakeIn(tokenName(token), text, token == Token::diameterCount)) {
    throw std::move(*mistake);
  }
  return toNumber(text, what);
}

// A number token that must be whole: 1.5 fails with "invalid argument" rather
// than being drawn as 1.
double wholeNumberToken(const CommandTokens& tokens, Token token, MessageId hint) {
  const double number = numberToken(tokens, token);
  if (number != std::floor(number)) {
    fail(FailureKind::invalidArgument,
         {MessageId::notAWholeNumber,
          {nested("token", tokenName(token)), quoted("text", textToken(tokens, token))}},
         shiftedTokensHint(tokens).value_or(Message{hint}));
  }
  return number;
}

// The tokens up to the last one that is not empty: blanks at the end of the
// command line shift nothing.
std::size_t tokensBeforeTrailingBlanks(const CommandTokens& tokens) {
  const auto last = std::find_if(tokens.rbegin(), tokens.rend(),
                                 [](const SystemString& token) { return !token.empty(); });
  return static_cast<std::size_t>(tokens.rend() - last);
}

// A class of one character is found in no fit table (a row of it has no
// size bound): on a command line with a blank inside token 14 (H 7) it is
// the first half of the class, and the second half took token 15's place.
void checkClassNotCutInTwo(const FitRequest& fit) {
  const auto* const fitClass = std::get_if<ClassForm>(&fit.form);
  if (fit.shiftedTokens && fitClass && fitClass->fitClass.size() == 1) {
    fail(FailureKind::subscriptOutOfRange,
         {MessageId::classOfOneCharacter,
          {nested("token", tokenName(Token::fitClass)), quoted("text", fit.fitClass)}},
         *fit.shiftedTokens);
  }
}

// Token 13, a whole number from 0 to kMaxDiameterCount.
double diameterCountOf(const CommandTokens& tokens) {
  const double count = wholeNumberToken(tokens, Token::diameterCount, MessageId::hintDiameterCount);
  if (!(count >= 0 && count <= kMaxDiameterCount)) {
    fail(FailureKind::invalidArgument,
         {MessageId::countOutOfRange,
          {nested("token", tokenName(Token::diameterCount)),
           quoted("text", textToken(tokens, Token::diameterCount))}},
         shiftedTokensHint(tokens).value_or(Message{MessageId::hintDiameterCount}));
  }
  return count;
}

// A count in token 13 and another at the front of the extra text would be
// drawn as 4×4×φ10.
void checkCountGivenOnce(const RunParameters& p, const CommandTokens& tokens) {
  if (p.diameterCount < 2) {
    return;
  }
  if (const std::optional<Text> rest = textAfterCountOf(p.extraText)) {
    fail(FailureKind::invalidArgument,
         {MessageId::countInExtraText,
          {nested("token", tokenName(Token::extraText)), quoted("text", p.extraText),
           nested("countToken", tokenName(Token::diameterCount)),
           integer("count", static_cast<long long>(p.diameterCount))}},
         shiftedTokensHint(tokens).value_or(
             Message{MessageId::hintCountOnce, {quoted("without", rest->empty() ? U"N" : *rest)}}));
  }
}

// What to do when tokens are missing: a full-width blank, at which the host
// does not cut, may have joined two of them.
Message missingTokensHint(const CommandTokens& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Text token = decodeArgument(tokens[i]);
    if (token.find(kFullWidthBlank) != Text::npos) {
      return {MessageId::hintFullWidthBlankJoins,
              {nested("token", tokenName(Token(i))), quoted("text", token)}};
    }
  }
  return {MessageId::hintCommandLine};
}

}  // namespace

Message tokenName(Token token) {
  const auto position = static_cast<int>(token);
  return {MessageId::token, {integer("number", position), nested("role", {kTokenRoles[position]})}};
}

std::optional<Message> shiftedTokensHint(const CommandTokens& tokens) {
  const std::size_t count = tokensBeforeTrailingBlanks(tokens);
  if (count <= kTokenCount) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kTokenCount; ++i) {
    if (tokens[i].empty()) {
      return Message{MessageId::hintEmptyToken, {nested("token", tokenName(Token(i)))}};
    }
  }
  return Message{MessageId::hintExtraTokens,
                 {integer("count", static_cast<long long>(count)),
                  quoted("last", decodeArgument(tokens[count - 1])),
                  integer("number", static_cast<long long>(count - 1))}};
}

CommandTokens commandTokens(const SystemString& argumentText) {
  const SystemChar blank = ' ';
  const auto tokens =
      splitAt<SystemChar>(argumentText, std::basic_string_view<SystemChar>(&blank, 1));
  return CommandTokens(tokens.begin(), tokens.end());
}

StartRequest startRequest(const CommandTokens& tokens) {
  // Blanks may follow the one token: the command prompt leaves the blank before
  // a redirection (diadim --help > help.txt).
  if (tokensBeforeTrailingBlanks(tokens) != 1) {
    return StartRequest::run;
  }
  const Text token = decodeArgument(tokens[0]);
  if (token == U"--help" || token == U"/?") {
    return StartRequest::usage;
  }
  return token == U"--version" ? StartRequest::version : StartRequest::run;
}

const SystemString& tokenAt(const CommandTokens& tokens, Token token) {
  if (tokens.empty()) {
    // Started by itself, most likely by a double-click: what diadim is and
    // where to read on, rather than a count of tokens.
    throw Failure{FailureKind::subscriptOutOfRange,
                  {MessageId::noTokens},
                  Message{MessageId::usage},
                  FailureForm::information};
  }
  const auto position = static_cast<std::size_t>(token);
  if (position >= tokens.size()) {
    fail(FailureKind::subscriptOutOfRange,
         {MessageId::missingToken,
          {integer("count", static_cast<long long>(tokens.size())),
           nested("token", tokenName(token))}},
         missingTokensHint(tokens));
  }
  return tokens[position];
}

RunParameters readRunParameters(const CommandTokens& tokens) {
  RunParameters p;
  p.exchangeFileName = {tokenAt(tokens, Token::exchangeFileName)};
  p.lineColor = textToken(tokens, Token::lineColor);
  p.labelTextType = textToken(tokens, Token::labelTextType);
  p.toleranceTextType = textToken(tokens, Token::toleranceTextType);
  p.labelWidthMode = std::floor(numberToken(tokens, Token::labelWidthMode));
  p.extraTextPlacement = std::floor(numberToken(tokens, Token::extraTextPlacement));
  p.extraText = textToken(tokens, Token::extraText);
  numberToken(tokens, Token::unused5);
  numberToken(tokens, Token::unused6);
  p.arrowLength = numberToken(tokens, Token::arrowLength);
  p.textLift = numberToken(tokens, Token::textLift);
  p.arrowHalfAngle = numberToken(tokens, Token::arrowHalfAngle);
  p.labelDecimals = numberToken(tokens, Token::labelDecimals);
  const Text fitClass = textToken(tokens, Token::fitClass);
  const bool fitAskedFor = fitClass != U"z" && fitClass != U"Z";
  // Without a fit, token 12 is read but unused: any number does.
  const double toleranceStyle =
      fitAskedFor ? wholeNumberToken(tokens, Token::toleranceStyle, MessageId::hintToleranceStyles)
                  : std::floor(numberToken(tokens, Token::toleranceStyle));
  p.diameterCount = diameterCountOf(tokens);
  p.labelMark = textToken(tokens, Token::labelMark);
  if (p.extraText == U"N" || p.extraText == U"n") {
    p.extraText.clear();
  }
  checkCountGivenOnce(p, tokens);
  p.shiftedTokens = shiftedTokensHint(tokens);
  if (fitAskedFor && fitClass.empty() && p.shiftedTokens) {
    // Two blanks before token 14: the fit table is then a shifted token too.
    fail(FailureKind::subscriptOutOfRange,
         {MessageId::emptyToken, {nested("token", tokenName(Token::fitClass))}}, *p.shiftedTokens);
  }
  if (fitAskedFor) {
    p.fit = FitRequest{fitClass, toleranceFormOf(fitClass),
                       SystemPath{tokenAt(tokens, Token::fitTableFileName)}, p.shiftedTokens,
                       toleranceStyle};
    checkClassNotCutInTwo(*p.fit);
  }
  return p;
}

}  // namespace diadim
