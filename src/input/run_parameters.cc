#include "input/run_parameters.h"

#include <string>

#include "platform/failure.h"
#include "values/number_text.h"
#include "values/rounding.h"

namespace diadim {

namespace {

// What each token is for, as the failure messages name it.
const char* const kTokenRoles[] = {
    "exchange file name",   "line colour",      "label text type", "label width mode",
    "extra text placement", "unused number",    "unused number",   "text lift",
    "arrow length",         "arrow half angle", "label decimals",  "extra text",
    "unused number",        "unused number",    "fit class",       "fit table file name",
    "tolerance text type",  "label mark",
};

std::string tokenName(int position) {
  return "token " + std::to_string(position) + " (" + kTokenRoles[position] + ")";
}

Text textToken(const CommandTokens& tokens, int position) {
  return decodeArgument(tokenAt(tokens, position));
}

double numberToken(const CommandTokens& tokens, int position) {
  return toNumber(textToken(tokens, position), tokenName(position));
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

const SystemString& tokenAt(const CommandTokens& tokens, int position) {
  if (position >= static_cast<int>(tokens.size())) {
    fail(FailureKind::subscriptOutOfRange, "the command line has " + std::to_string(tokens.size()) +
                                               " of the 18 tokens; " + tokenName(position) +
                                               " is missing");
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
  p.fitClass = textToken(tokens, 14);
  p.labelMark = textToken(tokens, 17);
  if (p.extraText == U"N" || p.extraText == U"n") {
    p.extraText.clear();
  }
  if (fitClassGiven(p)) {
    p.fitTableFileName = SystemPath{tokenAt(tokens, 15)};
  }
  return p;
}

bool fitClassGiven(const RunParameters& parameters) {
  return parameters.fitClass != U"z" && parameters.fitClass != U"Z";
}

}  // namespace diadim
