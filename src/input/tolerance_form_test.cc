/*
 * Runs tokens through toleranceFormOf and compares the resulting form, written out as one line of
 * text, with the expected line. The text names the form and then its parts, so a token split at
 * the wrong place fails just as one given the wrong form does.
 */
#include "input/tolerance_form.h"

#include <gtest/gtest.h>

#include <string>

namespace diadim {
namespace {

using Fault = InvalidToleranceForm::Fault;

// The form as one line, so that a table of cases can say what it expects.
std::string shown(const ToleranceForm& form) {
  // std::visit needs an overload for each alternative, so a form added to the variant does not
  // compile here until it has a spelling.
  struct Show {
    std::string operator()(const ClassForm& f) const { return "class " + toUtf8(f.fitClass); }
    std::string operator()(const CombinedFitForm& f) const {
      return "combined " + toUtf8(f.first) + " " + toUtf8(f.second);
    }
    std::string operator()(const TwoSidedToleranceForm& f) const {
      return "two-sided " + toUtf8(f.upper) + " " + toUtf8(f.lower);
    }
    std::string operator()(const SymmetricToleranceForm& f) const {
      return "symmetric " + toUtf8(f.deviation);
    }
    std::string operator()(const InvalidToleranceForm& f) const {
      // Indexed by the value of Fault, so the names must stay in the order of the enumerators.
      const char* faults[] = {"symmetric", "before", "after", "second slash", "part"};
      return std::string("invalid ") + faults[static_cast<int>(f.fault)] +
             (f.part.empty() ? "" : " " + toUtf8(f.part));
    }
  };
  return std::visit(Show{}, form);
}

// Some rows depend on the order of the checks: ±0.1/0 is judged by its ± before the slash is
// looked for, and a lone slash is reported for its empty first part, not its second.
TEST(ToleranceForm, TellsTheFormsApartInTheirOrder) {
  // In 1e-3/0 the exponent makes the first part no plain decimal, but it begins with a digit, as
  // the class 6j does, so the token passes as a combined fit. In .5/ 0 the faulty part is a blank
  // and a 0, hence the two blanks in the expected text.
  const struct {
    const char32_t* token;
    const char32_t* form;
  } cases[] = {
      {U"h7", U"class h7"},
      {U"6j", U"class 6j"},
      {U"H10", U"class H10"},
      {U"", U"class "},
      {U"h7\u00B1", U"class h7\u00B1"},
      {U"+0.1/-0.05", U"two-sided +0.1 -0.05"},
      {U"+0.021/0", U"two-sided +0.021 0"},
      {U"0/-0.021", U"two-sided 0 -0.021"},
      {U"-0.02/-0.05", U"two-sided -0.02 -0.05"},
      {U"+.5/-.5", U"two-sided +.5 -.5"},
      {U"5./0", U"two-sided 5. 0"},
      // Out of order, but of the form: judged when the fit is selected.
      {U"0/0", U"two-sided 0 0"},
      {U"-0.05/+0.1", U"two-sided -0.05 +0.1"},
      {U"\u00B10.05", U"symmetric 0.05"},
      {U"\u00B1.5", U"symmetric .5"},
      {U"\u00B10", U"symmetric 0"},
      {U"\u00B1", U"invalid symmetric"},
      {U"\u00B1+0.05", U"invalid symmetric"},
      {U"\u00B1-0.05", U"invalid symmetric"},
      {U"\u00B1 0.05", U"invalid symmetric"},
      {U"\u00B11e-3", U"invalid symmetric"},
      {U"\u00B1\uFF10.05", U"invalid symmetric"},
      {U"\u00B10.1/0", U"invalid symmetric"},
      {U"h7/", U"invalid after"},
      {U"/g6", U"invalid before"},
      {U"/", U"invalid before"},
      {U"h7/g6/x", U"invalid second slash"},
      {U"+0.1/-0.05/0", U"invalid second slash"},
      {U"+0.1/\uFF0D0.05", U"invalid part \uFF0D0.05"},
      {U"0.1/-abc", U"invalid part -abc"},
      {U"+abc/0", U"invalid part +abc"},
      {U"h7/-0.05", U"invalid part h7"},
      {U".5/ 0", U"invalid part  0"},
      {U"H7/g6", U"combined H7 g6"},
      {U"H7/6j", U"combined H7 6j"},
      {U"1e-3/0", U"combined 1e-3 0"},
      {U"0.1/abc", U"combined 0.1 abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(toleranceFormOf(c.token)), toUtf8(c.form)) << toUtf8(c.token);
  }
}

}  // namespace
}  // namespace diadim
