#pragma once

#include "base/failure.h"
#include "base/message.h"
#include "platform/process.h"

namespace diadim {

// Shows the user the one line that says why the run failed, in the language
// (the user's unless one is given), on the error stream (showText), with the
// icon of the failure's form and, in the box, what to do next; a cancel by the
// user shows the line alone, never a box. When even the line cannot be
// composed (no memory left), a fixed English line is shown.
void reportFailure(const Failure& failure, Language language = userLanguage());

}  // namespace diadim
