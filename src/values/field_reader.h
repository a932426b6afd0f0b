#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/message.h"
#include "platform/text.h"

namespace diadim {

// A decoded text file read sequentially, field by field.
struct TextFile {
  const Text* content;
  std::size_t position = 0;
};

// True when no character remains.
bool atEnd(const TextFile& file);

// The next field, leaving the file positioned behind it. A field that begins
// with a double quote runs to the next double quote (both excluded; what
// follows up to the next comma or line end is skipped). Otherwise it runs to
// the next comma or line end. The comma or line end is consumed; a line end at
// the start of the field gives the empty text. Line ends are those of
// lineEndLength: CR LF, a lone LF or a lone CR. Blanks stay part of the field.
// At the end of the file it fails with "read past the end of the file".
Text readField(TextFile& file);

// Every field of a decoded file in order, read up to its end. One field more
// than `limit` fails with "subscript out of range" and the message `tooMany`,
// whose arguments are the limit, the field's number (counted from
// `firstNumber`) and its text.
std::vector<Text> readAllFields(const Text& content, std::size_t limit, MessageId tooMany,
                                std::size_t firstNumber);

}  // namespace diadim
