#pragma once

#include "base/text.h"

namespace diadim {

// Shows the user a notice that is no failure (what diadim is, its version) on
// the standard output; on Windows, when the process has neither a console nor
// a redirected standard output (the host, or a double-click, started it), in a
// message box with the information icon. It never throws.
void showNotice(const Text& text);

}  // namespace diadim
