#pragma once

#include <string>

#include "base/failure.h"
#include "base/message.h"

namespace diadim {

// The line of what to do next for the failure: for the failures users meet
// most (the fit table missing, too few tokens, no deviations for the class at
// the diameter, a fit class token of none of its forms, hp2 at the circle's
// centre) its own, otherwise the kind's.
MessageId hintFor(const Failure& failure);

// The text of the message box: the report's line and, after an empty line,
// what to do next. Started with no token at all (a double-click on the
// program), two sentences first of what diadim is and where to read on.
std::string messageBoxText(const Failure& failure, Language language);

}  // namespace diadim
