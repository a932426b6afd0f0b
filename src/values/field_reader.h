#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/message.h"
#include "base/text.h"

namespace diadim {

// A decoded text file read sequentially, field by field.
struct TextFile {
  const Text* content;
  std::size_t position = 0;
};

// True when no character remains.
bool atEnd(const TextFile& file);

// Where a field lies in the file's text: its first character and its length.
struct FieldSpan {
  std::size_t start = 0;
  std::size_t length = 0;
};

// The field of the text at that place, without a copy.
std::u32string_view fieldText(const Text& content, FieldSpan span);

// The next field, leaving the file positioned behind it. A field that begins
// with a double quote runs to the next double quote (both excluded; what
// follows up to the next comma or line end is skipped). Otherwise it runs to
// the next comma or line end. The comma or line end is consumed; a line end at
// the start of the field gives the empty text. Line ends are those of
// lineEndLength: CR LF, a lone LF or a lone CR. Blanks stay part of the field.
// At the end of the file it fails with "read past the end of the file".
Text readField(TextFile& file);

// The place of the field that readField would read, without copying it.
FieldSpan nextField(TextFile& file);

// Every field of a decoded file in order, read up to its end. One field more
// than `limit` fails with "subscript out of range" and the message `tooMany`,
// whose arguments are the limit, the field's number (counted from
// `firstNumber`) and its text.
std::vector<Text> readAllFields(const Text& content, std::size_t limit, MessageId tooMany,
                                std::size_t firstNumber);

// The places of the fields that readAllFields would read, with the same limit
// and failure, and no copy of any field.
std::vector<FieldSpan> findAllFields(const Text& content, std::size_t limit, MessageId tooMany,
                                     std::size_t firstNumber);

}  // namespace diadim
