#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/message.h"
#include "base/text.h"

namespace diadim {

// Every field of a decoded file in order, read up to its end, as views of its
// text. A field that begins with a double quote runs to the next double quote
// (both excluded; what follows up to the next comma or line end is skipped).
// Otherwise it runs to the next comma or line end. The comma or line end ends
// the field and is not part of it; a line end at the start of a field gives
// the empty text. Line ends are those of lineEndLength: CR LF, a lone LF or a
// lone CR. Blanks stay part of the field. One field more than `limit` fails
// with "subscript out of range" and the message `tooMany`, whose arguments are
// the limit, the line the field stands on (as an editor counts it) and its
// text.
std::vector<std::u32string_view> readAllFields(const Text& content, std::size_t limit,
                                               MessageId tooMany);

// The views would outlive a text made for the call.
std::vector<std::u32string_view> readAllFields(Text&& content, std::size_t limit,
                                               MessageId tooMany) = delete;

}  // namespace diadim
