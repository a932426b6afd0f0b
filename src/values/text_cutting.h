#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "base/lazy_message.h"
#include "base/text.h"

namespace diadim {

// The text cut at every occurrence of the separator, scanned from the left
// with no overlap; empty pieces are kept, and the empty text gives none. At
// most `most` pieces are made, the last of them ending at its separator: what
// lies behind is never cut. The pieces are views of the text. The one splitter
// of the program, for texts, command lines and bytes alike.
template <typename Char>
std::vector<std::basic_string_view<Char>> splitAt(
    std::basic_string_view<Char> text, std::basic_string_view<Char> separator,
    std::size_t most = std::numeric_limits<std::size_t>::max()) {
  std::vector<std::basic_string_view<Char>> pieces;
  pieces.reserve(std::min<std::size_t>(most, 8));  // most splits make a few
  std::size_t start = 0;
  while (!text.empty() && pieces.size() < most) {
    const std::size_t found = text.find(separator, start);
    pieces.push_back(text.substr(start, found - start));
    if (found == std::basic_string_view<Char>::npos) {
      break;
    }
    start = found + separator.size();
  }
  return pieces;
}

// The fields of a record or a row: views of its text.
using Fields = std::vector<std::u32string_view>;

// splitAt for the program's text.
Fields splitText(std::u32string_view text, std::u32string_view separator,
                 std::size_t most = std::numeric_limits<std::size_t>::max());

// Field `position` of the list. A position beyond the list or negative fails
// with "subscript out of range"; `what` names the list for the message.
std::u32string_view fieldAt(const Fields& fields, long long position, const LazyMessage& what);

// Field `position` of the text split on the separator, without making the
// fields behind it: a record may hold a great many of them. A position beyond
// them or negative fails with "subscript out of range", the detail `missing`
// and the hint.
std::u32string_view fieldOf(std::u32string_view text, std::u32string_view separator,
                            long long position, const LazyMessage& missing, const Message& hint);

// The last n characters, or the whole text when it is shorter.
std::u32string_view rightChars(std::u32string_view text, std::size_t n);

// True when the text begins with the key, as records are recognised: exactly,
// case-sensitively, whatever follows.
bool hasKey(std::u32string_view record, std::u32string_view key);

}  // namespace diadim
