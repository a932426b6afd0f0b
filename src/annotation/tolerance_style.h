#pragma once

#include "input/run_parameters.h"

namespace diadim {

// How the tolerance of a fit class is written after the diameter (token 12).
enum class ToleranceStyle {
  classAndDeviations,       // φ25h7 with 0 above -0.021
  classAlone,               // φ25h7
  deviationsInParentheses,  // φ25h7(0 above -0.021)
  limitSizesInParentheses,  // φ25h7(25.000 above 24.979)
};

// The style token 12 asks for (request.toleranceStyle), when token 14's form can be written so: any
// style 0 to 3 for a class, 0 for deviations written as numbers, 0 and 1 for a
// combined fit (which shows its labels alone in either). Anything else fails
// with "invalid argument", naming the style and the form.
ToleranceStyle toleranceStyleOf(const FitRequest& request);

}  // namespace diadim
