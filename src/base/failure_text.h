#pragma once

#include <string>

#include "base/failure.h"
#include "base/message.h"

namespace diadim {

// The text of the message box. For an error, the report's line and, after an
// empty line, what to do next; for information (a start with no token at
// all), what to do next alone: the usage.
std::string messageBoxText(const Failure& failure, Language language);

}  // namespace diadim
