#pragma once

#include <string_view>

namespace diadim {

// Writes bytes to the standard output unchanged (no line-end translation, so
// that a table keeps its CR LF); false when they could not all be written.
bool writeStandardOutput(std::string_view bytes);

}  // namespace diadim
