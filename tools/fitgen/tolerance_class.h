#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace diadim::fitgen {

// A tolerance class that a fit table can hold: a fundamental-deviation letter
// (a ... zc, js among them) and a grade 1 ... 18.
struct ToleranceClass {
  std::string letter;  // lower case: "h", "js", "k", "za"
  int grade = 0;
  bool hole = false;  // upper-case class: H7, JS6
};

inline bool operator==(const ToleranceClass& a, const ToleranceClass& b) {
  return a.letter == b.letter && a.grade == b.grade && a.hole == b.hole;
}

// The class as users write it: "h7", "H7", "js6", "JS7".
std::string className(const ToleranceClass& toleranceClass);

// The code that stands for the class in a fit table: its name, but the short
// codes "5j" ... "9J" for js5 ... JS9.
std::string tableCode(const ToleranceClass& toleranceClass);

// A class as the user wrote it. A text that is no class of the standard, or a
// grade that no fit table holds (01, 0, 19), throws ClassError with a message
// that says why.
ToleranceClass parseClass(std::string_view text);

struct ClassError {
  std::string message;
};

// The holes and shafts in general use, as the shipped data/fits.txt holds them.
std::vector<ToleranceClass> commonClasses();

// The coarse classes of grades 10 to 13 and the grade 9 shafts fitted with
// them (b9, c9, d9 with H10; h9 with B10, C10, D10), as the shipped
// data/fits-coarse.txt holds them.
std::vector<ToleranceClass> coarseClasses();

// Every class of the grades 1 to 18, defined by the standard or not: holes
// A ... ZC, then shafts a ... zc, each letter with its grades ascending.
std::vector<ToleranceClass> everyClass();

}  // namespace diadim::fitgen
