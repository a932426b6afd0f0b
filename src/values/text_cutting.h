#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/lazy_message.h"
#include "base/text.h"

namespace diadim {

using Fields = std::vector<Text>;

// The text cut at every occurrence of the separator, scanned from the left
// with no overlap; empty fields are kept. The empty text gives no field.
Fields splitText(const Text& text, const Text& separator);

// The first `most` fields of splitText(text, separator), without making the
// others: a row may hold a great many of them.
Fields leadingFields(std::u32string_view text, const Text& separator, std::size_t most);

// Field `position` of the list. A position beyond the list or negative fails
// with "subscript out of range"; `what` names the list for the message.
const Text& fieldAt(const Fields& fields, long long position, const LazyMessage& what);

// Field at a position given as a number, which is narrowed to a 32-bit integer
// first (half to even; beyond the range fails with "overflow").
const Text& fieldAt(const Fields& fields, double position, const LazyMessage& what);

// fieldAt(splitText(text, separator), position, what), without making the
// other fields: a record may hold a great many of them.
Text fieldOf(const Text& text, const Text& separator, long long position, const LazyMessage& what);
Text fieldOf(const Text& text, const Text& separator, double position, const LazyMessage& what);

// The first or last n characters, or the whole text when it is shorter.
Text leftChars(const Text& text, std::size_t n);
Text rightChars(const Text& text, std::size_t n);

// True when the text begins with the key, as records are recognised: exactly,
// case-sensitively, whatever follows.
bool hasKey(const Text& record, const Text& key);

// The number of characters; a wide character counts once.
std::size_t charCount(const Text& text);

}  // namespace diadim
