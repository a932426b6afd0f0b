#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace diadim::fitgen {

// A tolerance class that a fit table can hold: a single fundamental-deviation
// letter (or js) and a grade 1 ... 9.
struct ToleranceClass {
  std::string letter;  // lower case: "h", "js", "k"
  int grade = 0;
  bool hole = false;  // upper-case class: H7, JS6
};

inline bool operator==(const ToleranceClass& a, const ToleranceClass& b) {
  return a.letter == b.letter && a.grade == b.grade && a.hole == b.hole;
}

// The class as users write it: "h7", "H7", "js6", "JS7".
std::string className(const ToleranceClass& toleranceClass);

// The two characters that stand for the class in a fit table: the letter and
// the grade, or for js and JS the grade and "j" or "J" ("6j", "7J").
std::string tableCode(const ToleranceClass& toleranceClass);

// A class as the user wrote it. A text that is no class of the standard, or a
// class that no two-character code can hold (H11, za6, js3), throws ClassError
// with a message that says why.
ToleranceClass parseClass(std::string_view text);

struct ClassError {
  std::string message;
};

// The holes and shafts in general use, as the shipped table holds them.
std::vector<ToleranceClass> commonClasses();

// Every class with a two-character code, defined by the standard or not:
// holes A ... Z, then shafts a ... z, with JS and js after J and j.
std::vector<ToleranceClass> everyStorableClass();

}  // namespace diadim::fitgen
