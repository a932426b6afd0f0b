/*
 * Converts between class names such as "H7" and a ToleranceClass, and builds lists of classes. The
 * letter is held in lower case and the hole flag carries the case of the name: parseClass lowers
 * it, className restores it. parseClass refuses a bad name with a ClassError, and the two fixed
 * lists go through it too, while everyClass combines letters and grades directly.
 */
#include "tolerance_class.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "annotation/fit_table_format.h"
#include "base/text.h"
#include "fitgen_texts.h"

namespace diadim::fitgen {

namespace {

// The comparison is exact, so the letter has to be in lower case before it comes here.
bool isDeviationLetter(const std::string& letter) {
  const Text text = fromUtf8(letter);
  return std::find(kDeviationLetters.begin(), kDeviationLetters.end(), text) !=
         kDeviationLetters.end();
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // tolower is undefined for negative values, which a plain char can hold for bytes beyond
    // ASCII; hence the detour through unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

bool allOf(std::string_view text, int (*test)(int)) {
  // all_of is true for an empty text, so the emptiness test is what refuses a name without letters
  // or without a grade.
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    return test(static_cast<unsigned char>(c)) != 0;
  });
}

[[noreturn]] void refuse(FitgenText text, std::string_view shown) {
  throw ClassError{fitgenMessage(text, {quoted("class", fromUtf8(shown))})};
}

}  // namespace

std::string className(const ToleranceClass& toleranceClass) {
  return (toleranceClass.hole ? upperCase(toleranceClass.letter) : toleranceClass.letter) +
         std::to_string(toleranceClass.grade);
}

// The code can differ from the name: js6 stands in the table as 6j.
std::string tableCode(const ToleranceClass& toleranceClass) {
  return toUtf8(codeOf(fromUtf8(className(toleranceClass))));
}

ToleranceClass parseClass(std::string_view text) {
  const std::size_t digits = text.find_first_of("0123456789");
  const std::string_view letters = text.substr(0, digits);
  // substr would throw at npos, so a name without digits gets an empty grade and is refused below.
  const std::string_view grade =
      digits == std::string_view::npos ? std::string_view() : text.substr(digits);
  // The case must be uniform: "JS7" is a hole, "js7" a shaft, "Js7" neither.
  const bool hole = allOf(letters, [](int c) { return std::isupper(c); });
  const bool shaft = allOf(letters, [](int c) { return std::islower(c); });
  const std::string letter = lowerCase(letters);
  if (!(hole || shaft) || !allOf(grade, [](int c) { return std::isdigit(c); }) ||
      !isDeviationLetter(letter)) {
    refuse(FitgenText::unknownClass, text);
  }
  const bool itZeroOne = grade == "01";
  int value = 0;
  for (char c : grade) {
    // The cap prevents overflow on a long run of digits and still lies above the highest grade:
    // "99999" goes 9, 99, 999, 1000, 1000.
    value = std::min(value * 10 + (c - '0'), 1000);
  }
  // "07" is refused as unknown, while "0" and "01" pass on to the next test, which has a message
  // of its own.
  if ((grade.size() > 1 && grade.front() == '0' && !itZeroOne) || value > kHighestTableGrade) {
    refuse(FitgenText::unknownGrade, text);
  }
  // "01" has been read as 1, so the flag is needed to keep IT01 from passing for grade 1.
  if (itZeroOne || value < kLowestTableGrade) {
    refuse(FitgenText::gradeOutsideTables, text);
  }
  return {letter, value, hole};
}

std::vector<ToleranceClass> commonClasses() {
  static constexpr std::array<std::string_view, 61> kNames = {
      "C9", "D8", "D9",  "E7",  "E8", "E9", "F6", "F7", "F8",  "G6",  "G7",  "H6", "H7",
      "H8", "H9", "JS6", "JS7", "K6", "K7", "M6", "M7", "N6",  "N7",  "P6",  "P7", "R7",
      "S7", "T7", "U7",  "X7",  "b9", "c9", "d8", "d9", "e7",  "e8",  "e9",  "f6", "f7",
      "f8", "g5", "g6",  "h5",  "h6", "h7", "h8", "h9", "js5", "js6", "js7", "k5", "k6",
      "m5", "m6", "n6",  "p6",  "r6", "s6", "t6", "u6", "x6"};
  std::vector<ToleranceClass> classes;
  classes.reserve(kNames.size());
  for (std::string_view name : kNames) {
    // A name in the list that parseClass refuses would throw when the list is built.
    classes.push_back(parseClass(name));
  }
  return classes;
}

std::vector<ToleranceClass> coarseClasses() {
  // With the grade 9 shafts that the commonly used fits pair with H10 (b9, c9,
  // d9) and with B10, C10 and D10 (h9), so that each of those fits is drawn
  // from this one table.
  static constexpr std::array<std::string_view, 30> kNames = {
      "A11",  "B10",  "B11",  "C10",  "C11", "D10", "H10",  "H11",  "H12",  "H13",
      "JS10", "JS11", "JS12", "JS13", "a11", "b9",  "b11",  "c9",   "c11",  "d9",
      "d10",  "d11",  "h9",   "h11",  "h12", "h13", "js10", "js11", "js12", "js13"};
  std::vector<ToleranceClass> classes;
  classes.reserve(kNames.size());
  for (std::string_view name : kNames) {
    classes.push_back(parseClass(name));
  }
  return classes;
}

std::vector<ToleranceClass> everyClass() {
  std::vector<ToleranceClass> classes;
  // The order is holes before shafts, then by letter, then by rising grade. Nothing here asks
  // whether the standard defines a deviation for the combination.
  for (const bool hole : {true, false}) {
    for (const std::u32string_view letter : kDeviationLetters) {
      for (int grade = kLowestTableGrade; grade <= kHighestTableGrade; ++grade) {
        classes.push_back({toUtf8(Text(letter)), grade, hole});
      }
    }
  }
  return classes;
}

}  // namespace diadim::fitgen
