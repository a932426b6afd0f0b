#pragma once

#include <string>

#include "base/failure.h"
#include "base/message.h"

namespace diadim {

// The text of the message box. For an error, what happened, then, after an
// empty line, what to do next, and last, set apart, the failure's kind for
// whoever supports the user (in Japanese with its English name, which support
// and searches know); for information (a start with no token at all), what to
// do next alone: the usage. The error stream keeps the report's one line.
std::string messageBoxText(const Failure& failure, Language language);

}  // namespace diadim
