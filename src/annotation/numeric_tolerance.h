#pragma once

#include "base/text.h"
#include "input/run_parameters.h"
#include "input/tolerance_form.h"

namespace diadim {

// A tolerance written on the command line is drawn exactly as typed, once its
// values are judged here. +0.1/-0.05: each deviation has at most 15
// significant digits and 6 decimals, and the upper one must be greater than
// the lower one, or the run fails with "invalid argument"; a value beyond the
// range of a double fails with "overflow".
void judgeTypedDeviations(const TwoSidedToleranceForm& form);

// ±N, the token as typed: N must be greater than 0, with the digits of a
// deviation above.
void judgeTypedDeviations(const SymmetricToleranceForm& form, const Text& token);

// A token of none of the forms fails with "invalid argument", saying what is
// amiss.
[[noreturn]] void failInvalidForm(const InvalidToleranceForm& form, const FitRequest& request);

}  // namespace diadim
