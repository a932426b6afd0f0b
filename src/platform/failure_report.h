#pragma once

#include <string>

#include "platform/failure.h"
#include "platform/message.h"

namespace diadim {

// Shows the user the one line that says why the run failed, in the language:
// on the error stream; on Windows, when the process has neither a console nor
// a redirected error stream, in a message box. It never throws: when even the
// line cannot be composed (no memory left), a fixed English line is shown.
void reportFailure(const Failure& failure, Language language);

// The same in the user's language.
void reportFailure(const Failure& failure);

// The line of what to do next for the failure: for the failures users meet
// most (the fit table missing, too few tokens, no deviations for the class at
// the diameter, hp2 at the circle's centre) its own, otherwise the kind's.
MessageId hintFor(const Failure& failure);

// The text of the message box: the report's line and, after an empty line,
// what to do next. Started with no token at all (a double-click on the
// program), two sentences first of what diadim is and where to read on.
std::string messageBoxText(const Failure& failure, Language language);

}  // namespace diadim
