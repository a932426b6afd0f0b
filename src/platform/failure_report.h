#pragma once

#include <string_view>

#include "base/failure.h"
#include "base/message.h"

namespace diadim {

// The icon of the message box: a failure, or a notice that is none (what
// diadim is and how it is started).
enum class ReportIcon { error, information };

// Shows the user a line (UTF-8) on the error stream; on Windows, when the
// process has neither a console nor a redirected error stream, the box's text
// (UTF-8) in a message box with the icon instead. It never throws.
void showReport(std::string_view line, std::string_view boxText, ReportIcon icon);

// Shows the user the one line that says why the run failed, in the language,
// as showReport does, with the icon of the failure's form and, in the box,
// what to do next.
// When even the line cannot be composed (no memory left), a fixed English line
// is shown.
void reportFailure(const Failure& failure, Language language);

// The same in the user's language.
void reportFailure(const Failure& failure);

}  // namespace diadim
