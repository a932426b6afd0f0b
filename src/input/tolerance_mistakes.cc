/*
 * Explains a token that has already failed, by trying a row of independent checks and returning
 * the first that recognises it. Each check either returns nothing or pairs a detail, which quotes
 * the token as typed, with a hint that mostly spells out the corrected form. The checks share no
 * state, but their order matters where one token fits two of them.
 */
#include "input/tolerance_mistakes.h"

#include "input/number_token_mistakes.h"
#include "input/run_parameters.h"
#include "input/tolerance_form.h"
#include "values/number_text.h"
#include "values/wide_characters.h"

namespace diadim {

namespace {

// What happened to token 14 as typed.
Message detailOf(MessageId id, const Text& token) {
  return {id, {nested("token", tokenName(Token::fitClass)), quoted("text", token)}};
}

std::optional<ToleranceMistake> fullWidth(const Text& token) {
  std::optional<Message> detail = fullWidthDetail(tokenName(Token::fitClass), token);
  if (!detail) {
    return std::nullopt;
  }
  return ToleranceMistake{std::move(*detail),
                          {MessageId::hintHalfWidth, {quoted("halfWidth", toHalfWidth(token))}}};
}

// What a designer writes for no tolerance in words or marks: "none", a dash,
// 0; diadim reads z.
std::optional<ToleranceMistake> noToleranceWord(const Text& token) {
  // The whole token must equal an entry, so -0.05 is not taken for a dash and goes on to the later
  // checks.
  for (const std::u32string_view word : {U"なし", U"無し", U"ナシ", U"無", U"none", U"None",
                                         U"NONE", U"-", U"－", U"\u2212", U"ー", U"0"}) {
    if (token == word) {
      return ToleranceMistake{detailOf(MessageId::noToleranceWord, token),
                              {MessageId::hintNoToleranceZ}};
    }
  }
  return std::nullopt;
}

std::optional<ToleranceMistake> inQuotes(const Text& token) {
  const std::u32string_view opening = U"\"'“‘「『";
  const std::u32string_view closing = U"\"'”’」』";
  // Three characters are the least that leave something between the marks. The opening and closing
  // marks are looked up separately, so they need not be a matching pair.
  if (token.size() < 3 || opening.find(token.front()) == std::u32string_view::npos ||
      closing.find(token.back()) == std::u32string_view::npos) {
    return std::nullopt;
  }
  return ToleranceMistake{
      detailOf(MessageId::toleranceInQuotes, token),
      {MessageId::hintWithoutQuotes, {quoted("bare", token.substr(1, token.size() - 2))}}};
}

// +-0.05, -+0.05, +/-0.05: a symmetric tolerance typed with + and -.
std::optional<ToleranceMistake> plusAndMinus(const Text& token) {
  std::size_t marks = 0;
  for (const std::u32string_view typed : {U"+-", U"-+", U"+/-"}) {
    if (token.starts_with(typed)) {
      marks = typed.size();
    }
  }
  // What follows the marks must be a decimal without its own sign, which leaves out +-+0.05. For
  // +/-0.05 marks is 3 and the rest 0.05, so the hint offers ±0.05 and +0.05/-0.05.
  if (marks == 0 || !isUnsignedDecimal(std::u32string_view(token).substr(marks))) {
    return std::nullopt;
  }
  const Text deviation = token.substr(marks);
  return ToleranceMistake{detailOf(MessageId::plusAndMinusTyped, token),
                          {MessageId::hintPlusMinus,
                           {quoted("symmetric", kPlusMinus + deviation),
                            quoted("twoSided", U"+" + deviation + U"/-" + deviation)}}};
}

std::optional<ToleranceMistake> singleDeviation(const Text& token) {
  if (!isPlainDecimal(token)) {
    return std::nullopt;
  }
  // The sign decides which side the other deviation, 0, goes on: -0.05 gives the example 0/-0.05,
  // while 0.05 and +0.05 both give +0.05/0. The sign is stripped first because the hint puts its
  // own in front.
  const bool below = token[0] == U'-';
  const Text deviation = token[0] == U'+' || below ? token.substr(1) : token;
  return ToleranceMistake{
      detailOf(MessageId::singleDeviation, token),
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
  // A token that is one class from end to end has nothing to split. Past this test second holds at
  // least one character, so second[0] below can be read.
  if (first == 0 || first == token.size()) {
    return std::nullopt;
  }
  const Text second = token.substr(first);
  const bool firstIsHole = token[0] >= U'A' && token[0] <= U'Z';
  const bool secondIsHole = second[0] >= U'A' && second[0] <= U'Z';
  // The second class must reach the end of the token, and the two must differ in case: H7g6x and
  // h7g6 both give none.
  if (classLengthAt(second) != second.size() || firstIsHole == secondIsHole) {
    return std::nullopt;
  }
  // The hint puts the upper-case class first whatever the order typed: h6G7 becomes G7/h6.
  const Text hole = firstIsHole ? token.substr(0, first) : second;
  const Text shaft = firstIsHole ? second : token.substr(0, first);
  return ToleranceMistake{detailOf(MessageId::fitWithoutSlash, token),
                          {MessageId::hintFitSlash, {quoted("fit", hole + U"/" + shaft)}}};
}

}  // namespace

std::optional<ToleranceMistake> toleranceMistakeIn(const Text& token) {
  // noToleranceWord comes first because two of its entries would also suit a later check: the
  // full-width minus is a full-width character, and 0 is a single plain decimal.
  for (const auto check :
       {noToleranceWord, fullWidth, inQuotes, plusAndMinus, singleDeviation, fitWithoutSlash}) {
    if (std::optional<ToleranceMistake> mistake = check(token)) {
      return mistake;
    }
  }
  return std::nullopt;
}

}  // namespace diadim
