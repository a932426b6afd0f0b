#include "values/field_reader.h"

#include <algorithm>

#include "base/failure.h"
#include "values/line_ends.h"

namespace diadim {

namespace {

// The place of the next comma or line end from `position` on, or the end.
std::size_t fieldEnd(std::u32string_view text, std::size_t position) {
  while (position < text.size() && text[position] != U',' && !beginsLineEnd(text[position])) {
    ++position;
  }
  return position;
}

// The place behind the comma or line end at `position`.
std::size_t behindSeparator(std::u32string_view text, std::size_t position) {
  const bool comma = position < text.size() && text[position] == U',';
  return position + (comma ? 1 : lineEndLength(text, position));
}

// The field that begins at `position`, which moves behind it.
std::u32string_view nextField(std::u32string_view text, std::size_t& position) {
  if (text[position] == U'"') {
    const std::size_t start = position + 1;
    const std::size_t close = std::min(text.find(U'"', start), text.size());
    position = behindSeparator(text, fieldEnd(text, std::min(close + 1, text.size())));
    return text.substr(start, close - start);
  }
  const std::size_t start = position;
  const std::size_t end = fieldEnd(text, start);
  position = behindSeparator(text, end);
  return text.substr(start, end - start);
}

}  // namespace

std::vector<std::u32string_view> readAllFields(const Text& content, std::size_t limit,
                                               MessageId tooMany) {
  std::vector<std::u32string_view> fields;
  std::size_t position = 0;
  while (position < content.size()) {
    const std::u32string_view field = nextField(content, position);
    if (fields.size() == limit) {
      fail(FailureKind::subscriptOutOfRange, tooMany,
           {integer("limit", static_cast<long long>(limit)),
            integer("number",
                    static_cast<long long>(lineNumberAt(
                        content, static_cast<std::size_t>(field.data() - content.data())))),
            quoted("text", Text(field))});
    }
    fields.push_back(field);
  }
  return fields;
}

}  // namespace diadim
