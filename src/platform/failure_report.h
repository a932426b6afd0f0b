#pragma once

#include "base/failure.h"
#include "base/message.h"

namespace diadim {

// Shows the user the one line that says why the run failed, in the language,
// on the error stream (showText), with the icon of the failure's form and, in
// the box, what to do next; a cancel by the user shows the line alone, never
// a box.
// When even the line cannot be composed (no memory left), a fixed English line
// is shown.
void reportFailure(const Failure& failure, Language language);

// The same in the user's language.
void reportFailure(const Failure& failure);

}  // namespace diadim
