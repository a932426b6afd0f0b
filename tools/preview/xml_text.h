#pragma once

#include <string>

#include "base/text.h"

namespace diadim::preview {

// The text as UTF-8 for XML content and attribute values: &, <, >, " and '
// escaped; characters that XML 1.0 does not allow become U+FFFD.
std::string xmlText(const Text& text);

}  // namespace diadim::preview
