#pragma once

#include "base/text.h"
#include "input/run_parameters.h"
#include "input/tolerance_form.h"

namespace diadim {

// The deviation texts of a tolerance written on the command line, exactly as
// typed: the upper one and the lower one, or the single blank above ±N, which
// stands alone as a js row's deviation does.
struct TypedDeviations {
  Text upper;
  Text lower;
};

// The deviations of +0.1/-0.05 once their values are judged: each has at
// most 15 significant digits and 6 decimals, and the upper one must be greater
// than the lower one, or the run fails with "invalid argument"; a value beyond
// the range of a double fails with "overflow".
TypedDeviations typedDeviations(const TwoSidedToleranceForm& form);

// The deviation of ±N, the token as typed: N must be greater than 0, with
// the digits of a deviation above.
TypedDeviations typedDeviations(const SymmetricToleranceForm& form, const Text& token);

// A token of none of the forms fails with "invalid argument", saying what is
// amiss.
[[noreturn]] void failInvalidForm(const InvalidToleranceForm& form, const FitRequest& request);

}  // namespace diadim
