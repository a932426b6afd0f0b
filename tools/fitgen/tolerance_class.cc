#include "tolerance_class.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "annotation/fit_table_format.h"
#include "platform/text.h"

namespace diadim::fitgen {

namespace {

// The single letters of the standard, js in its place after j.
constexpr std::array<std::string_view, 22> kLetters = {"a", "b",  "c", "d", "e", "f", "g", "h",
                                                       "j", "js", "k", "m", "n", "p", "r", "s",
                                                       "t", "u",  "v", "x", "y", "z"};

// Letters of two characters that the standard has but a code cannot hold.
constexpr std::array<std::string_view, 6> kTwoCharacterLetters = {"cd", "ef", "fg",
                                                                  "za", "zb", "zc"};

constexpr int kLowestJsGrade = 5;

bool contains(const auto& list, std::string_view letter) {
  return std::find(list.begin(), list.end(), letter) != list.end();
}

constexpr int kHighestGrade = 18;

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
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
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    return test(static_cast<unsigned char>(c)) != 0;
  });
}

[[noreturn]] void refuse(std::string message) {
  throw ClassError{std::move(message)};
}

}  // namespace

std::string className(const ToleranceClass& c) {
  return (c.hole ? upperCase(c.letter) : c.letter) + std::to_string(c.grade);
}

std::string tableCode(const ToleranceClass& c) {
  return toUtf8(codeOf(fromUtf8(className(c))));
}

ToleranceClass parseClass(std::string_view text) {
  const std::string shown = "\"" + std::string(text) + "\"";
  const std::size_t digits = text.find_first_of("0123456789");
  const std::string_view letters = text.substr(0, digits);
  const std::string_view grade =
      digits == std::string_view::npos ? std::string_view() : text.substr(digits);
  const bool hole = allOf(letters, [](int c) { return std::isupper(c); });
  const bool shaft = allOf(letters, [](int c) { return std::islower(c); });
  const std::string letter = lowerCase(letters);
  if (!(hole || shaft) || !allOf(grade, [](int c) { return std::isdigit(c); }) ||
      !(contains(kLetters, letter) || contains(kTwoCharacterLetters, letter))) {
    refuse("unknown tolerance class " + shown +
           ": write a letter and a grade as in h7, H7, js6 or JS7");
  }
  const bool itZeroOne = grade == "01";
  int value = 0;
  for (char c : grade) {
    value = std::min(value * 10 + (c - '0'), 1000);
  }
  if ((grade.size() > 1 && grade.front() == '0' && !itZeroOne) || value > kHighestGrade) {
    refuse("unknown grade in " + shown + ": the standard has the grades 01, 0 and 1 to 18");
  }
  if (contains(kTwoCharacterLetters, letter)) {
    refuse(shown +
           " cannot be held in a fit table: its code would be longer than two characters "
           "(only the single letters a to z and js can be stored)");
  }
  if (itZeroOne || value == 0 || value > 9) {
    refuse(shown +
           " cannot be held in a fit table: a code has two characters, so only the grades 1 to 9 "
           "can be stored");
  }
  if (letter == "js" && value < kLowestJsGrade) {
    refuse(shown +
           " cannot be held in a fit table: the short codes 5j to 9j and 5J to 9J exist "
           "only for js5 to js9 and JS5 to JS9");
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
  for (std::string_view name : kNames) {
    classes.push_back(parseClass(name));
  }
  return classes;
}

std::vector<ToleranceClass> everyStorableClass() {
  std::vector<ToleranceClass> classes;
  for (const bool hole : {true, false}) {
    for (std::string_view letter : kLetters) {
      for (int grade = letter == "js" ? kLowestJsGrade : 1; grade <= 9; ++grade) {
        classes.push_back({std::string(letter), grade, hole});
      }
    }
  }
  return classes;
}

}  // namespace diadim::fitgen
