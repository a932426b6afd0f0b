/*
 * Recognises what was meant by a token that failed as a number, and a count written at the front
 * of an extra text. numberTokenMistakeIn tries a count with its mark first and full-width
 * characters second, and returns a Failure for the caller to throw; textAfterCountOf works on its
 * own. Both share the helpers for digits and marks of either width.
 */
#include "input/number_token_mistakes.h"

#include <algorithm>

#include "values/number_text.h"
#include "values/wide_characters.h"

namespace diadim {

namespace {

bool isAnyWidthDigit(char32_t c) {
  return isDigit(c) || (c >= U'\uFF10' && c <= U'\uFF19');
}

// The marks a designer writes a count with: 4×, 4x, 4X, 4*, in either width.
bool isTimesMark(char32_t c) {
  return Text(U"×xXｘＸ*＊").find(c) != Text::npos;
}

// 4x, 4×, x4, 4個 (and full-width digits): the count, or none.
std::optional<Text> countWithMark(const Text& text) {
  // A lone mark such as "x" would otherwise leave no digits, and all_of accepts an empty range.
  if (text.size() < 2) {
    return std::nullopt;
  }
  std::u32string_view digits = text;
  if (isTimesMark(digits.front())) {
    digits.remove_prefix(1);
  } else if (isTimesMark(digits.back()) || digits.back() == U'個') {
    digits.remove_suffix(1);
  }
  // Equal sizes mean that no mark was taken off, so "44" is no mistake. Only one mark is removed:
  // "x4x" leaves "4x" and gives none.
  if (digits.size() == text.size() || !std::all_of(digits.begin(), digits.end(), isAnyWidthDigit)) {
    return std::nullopt;
  }
  return toHalfWidth(Text(digits));
}

}  // namespace

std::optional<Message> fullWidthDetail(const Message& token, const Text& text) {
  const std::size_t first = firstFullWidth(text);
  if (first == Text::npos) {
    return std::nullopt;
  }
  // Positions are told from 1: in "H７" the index 1 becomes position 2.
  std::vector<MessageArgument> arguments{nested("token", token), quoted("text", text),
                                         integer("position", static_cast<long long>(first) + 1)};
  if (text[first] == kFullWidthBlank) {
    return Message{MessageId::fullWidthBlank, std::move(arguments)};
  }
  arguments.push_back(quoted("character", Text(1, text[first])));
  return Message{MessageId::fullWidthCharacter, std::move(arguments)};
}

std::optional<Failure> numberTokenMistakeIn(const Message& token, const Text& text, bool isCount) {
  // Comes before the full-width check, so that "４×" yields the hint "4" instead of a text still
  // holding its mark.
  if (isCount) {
    if (const std::optional<Text> count = countWithMark(text)) {
      return Failure{FailureKind::typeMismatch,
                     {MessageId::countWithMark, {nested("token", token), quoted("text", text)}},
                     Message{MessageId::hintCountAlone, {quoted("count", *count)}}};
    }
  }
  if (std::optional<Message> detail = fullWidthDetail(token, text)) {
    return Failure{FailureKind::typeMismatch, std::move(*detail),
                   Message{MessageId::hintHalfWidthNumber,
                           {nested("token", token), quoted("halfWidth", toHalfWidth(text))}}};
  }
  return std::nullopt;
}

std::optional<Text> textAfterCountOf(const Text& text) {
  const auto mark = std::find_if_not(text.begin(), text.end(), isAnyWidthDigit);
  // The test for the end must precede *mark. A text of digits alone has no mark and gives none.
  if (mark == text.begin() || mark == text.end() ||
      !(isTimesMark(*mark) || *mark == U'-' || *mark == U'－' || *mark == U'\u2212')) {
    return std::nullopt;
  }
  // "4×φ10" gives "φ10", while "4×" gives an empty text, which is still a found count.
  return Text(mark + 1, text.end());
}

}  // namespace diadim
