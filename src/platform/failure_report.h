#pragma once

#include <string_view>

namespace diadim {

// Shows the user one line (UTF-8) that says why the run failed: on the error
// stream; on Windows, when the process has neither a console nor a redirected
// error stream, in a message box.
void reportFailure(std::string_view line);

}  // namespace diadim
