#include "input/tolerance_mistakes.h"

#include <algorithm>

#include "input/run_parameters.h"
#include "input/tolerance_form.h"
#include "values/number_text.h"

namespace diadim {

namespace {

Message tolerance() {
  return tokenName(Token::fitClass);
}

// The half-width form of a full-width character, as the host passes it from
// a Japanese input: the full-width forms of ASCII, the minus sign that some
// converters give for the full-width minus, and the ideographic blank.
std::optional<Text> halfWidthOf(char32_t c) {
  if (c >= U'\uFF01' && c <= U'\uFF5E') {
    return Text(1, static_cast<char32_t>(c - 0xFEE0));
  }
  if (c == U'\u2212') {
    return Text(U"-");
  }
  if (c == U'\u3000') {
    return Text();
  }
  return std::nullopt;
}

std::optional<ToleranceMistake> fullWidth(const Text& token) {
  const auto first = std::find_if(token.begin(), token.end(),
                                  [](char32_t c) { return halfWidthOf(c).has_value(); });
  if (first == token.end()) {
    return std::nullopt;
  }
  Text halfWidth;
  for (const char32_t c : token) {
    halfWidth += halfWidthOf(c).value_or(Text(1, c));
  }
  return ToleranceMistake{{MessageId::fullWidthCharacter,
                           {nested("token", tolerance()), quoted("text", token),
                            integer("position", static_cast<long long>(first - token.begin()) + 1),
                            quoted("character", Text(1, *first))}},
                          {MessageId::hintHalfWidth, {quoted("halfWidth", halfWidth)}}};
}

bool isOpeningQuote(char32_t c) {
  return c == U'"' || c == U'\'' || c == U'\u201C' || c == U'\u2018' || c == U'\u300C' ||
         c == U'\u300E';
}

bool isClosingQuote(char32_t c) {
  return c == U'"' || c == U'\'' || c == U'\u201D' || c == U'\u2019' || c == U'\u300D' ||
         c == U'\u300F';
}

std::optional<ToleranceMistake> inQuotes(const Text& token) {
  if (token.size() < 3 || !isOpeningQuote(token.front()) || !isClosingQuote(token.back())) {
    return std::nullopt;
  }
  return ToleranceMistake{
      {MessageId::toleranceInQuotes, {nested("token", tolerance()), quoted("text", token)}},
      {MessageId::hintWithoutQuotes, {quoted("bare", token.substr(1, token.size() - 2))}}};
}

std::optional<ToleranceMistake> plusAndMinus(const Text& token) {
  if (token.size() < 3 || !(token.starts_with(U"+-") || token.starts_with(U"-+")) ||
      !isUnsignedDecimal(token.substr(2))) {
    return std::nullopt;
  }
  const Text deviation = token.substr(2);
  return ToleranceMistake{
      {MessageId::plusAndMinusTyped, {nested("token", tolerance()), quoted("text", token)}},
      {MessageId::hintPlusMinus,
       {quoted("symmetric", kPlusMinus + deviation),
        quoted("twoSided", U"+" + deviation + U"/-" + deviation)}}};
}

std::optional<ToleranceMistake> singleDeviation(const Text& token) {
  if (!isPlainDecimal(token)) {
    return std::nullopt;
  }
  const bool below = token[0] == U'-';
  const Text deviation = token[0] == U'+' || below ? token.substr(1) : token;
  return ToleranceMistake{
      {MessageId::singleDeviation, {nested("token", tolerance()), quoted("text", token)}},
      {MessageId::hintTwoDeviations,
       {quoted("example", below ? U"0/-" + deviation : U"+" + deviation + U"/0"),
        quoted("symmetric", kPlusMinus + deviation)}}};
}

// The length of a class's spelling at the front of the text, 0 where none is.
std::size_t classLengthAt(std::u32string_view text) {
  const std::optional<ClassSpelling> spelling = classSpellingAt(text);
  return spelling ? spelling->letters.size() + spelling->grade.size() : 0;
}

// H7g6, h6G7: two classes, one upper case and one lower case.
std::optional<ToleranceMistake> fitWithoutSlash(const Text& token) {
  const std::size_t first = classLengthAt(token);
  if (first == 0 || first == token.size()) {
    return std::nullopt;
  }
  const Text second = token.substr(first);
  const bool firstIsHole = token[0] >= U'A' && token[0] <= U'Z';
  const bool secondIsHole = second[0] >= U'A' && second[0] <= U'Z';
  if (classLengthAt(second) != second.size() || firstIsHole == secondIsHole) {
    return std::nullopt;
  }
  const Text hole = firstIsHole ? token.substr(0, first) : second;
  const Text shaft = firstIsHole ? second : token.substr(0, first);
  return ToleranceMistake{
      {MessageId::fitWithoutSlash, {nested("token", tolerance()), quoted("text", token)}},
      {MessageId::hintFitSlash, {quoted("fit", hole + U"/" + shaft)}}};
}

}  // namespace

std::optional<ToleranceMistake> toleranceMistakeIn(const Text& token) {
  for (const auto check : {fullWidth, inQuotes, plusAndMinus, singleDeviation, fitWithoutSlash}) {
    if (std::optional<ToleranceMistake> mistake = check(token)) {
      return mistake;
    }
  }
  return std::nullopt;
}

}  // namespace diadim
