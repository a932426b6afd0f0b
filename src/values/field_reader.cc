#include "values/field_reader.h"

#include <algorithm>
#include <string>

#include "base/failure.h"
#include "values/line_ends.h"
#include "values/number_text.h"

namespace diadim {

namespace {

// Whether the character ends an unquoted field: a comma or the start of a line
// end. Every such character lies at or below the comma, and most characters
// of a field lie above it, so that one comparison passes them.
bool endsField(char32_t c) {
  return c <= U',' && (c == U',' || beginsLineEnd(c));
}

// Moves behind the next comma or line end, or to the end of the file.
void skipToFieldEnd(TextFile& file) {
  while (!atEnd(file)) {
    if ((*file.content)[file.position] == U',') {
      ++file.position;
      return;
    }
    if (const std::size_t lineEnd = lineEndLength(*file.content, file.position); lineEnd > 0) {
      file.position += lineEnd;
      return;
    }
    ++file.position;
  }
}

}  // namespace

bool atEnd(const TextFile& file) {
  return file.position >= file.content->size();
}

std::u32string_view fieldText(const Text& content, FieldSpan span) {
  return std::u32string_view(content).substr(span.start, span.length);
}

namespace {

// nextField, inline where a whole file is read field by field.
inline FieldSpan fieldFrom(TextFile& file) {
  if (atEnd(file)) {
    fail(FailureKind::readPastEndOfFile, MessageId::readPastEnd);
  }
  const Text& text = *file.content;
  if (text[file.position] == U'"') {
    const std::size_t start = file.position + 1;
    std::size_t close = text.find(U'"', start);
    if (close == Text::npos) {
      close = text.size();
    }
    file.position = close < text.size() ? close + 1 : close;
    skipToFieldEnd(file);
    return {start, close - start};
  }
  const std::size_t start = file.position;
  const char32_t* const characters = text.data();
  const char32_t* const textEnd = characters + text.size();
  const char32_t* end = characters + start;
  for (;;) {
    // Two characters at a time past those above the comma. The null character
    // that follows the text lies below the comma and stops this at its end.
    while (end[0] > U',' && end[1] > U',') {
      end += 2;
    }
    if (end[0] > U',') {
      ++end;
    }
    if (end == textEnd || endsField(*end)) {
      break;
    }
    ++end;  // a plus sign or a blank, which lie below the comma too
  }
  file.position = static_cast<std::size_t>(end - characters);
  const std::size_t length = file.position - start;
  // Behind the comma or line end that ended the field.
  if (end != textEnd) {
    file.position += *end == U',' ? 1 : lineEndLength(text, file.position);
  }
  return {start, length};
}

}  // namespace

FieldSpan nextField(TextFile& file) {
  return fieldFrom(file);
}

Text readField(TextFile& file) {
  return Text(fieldText(*file.content, nextField(file)));
}

std::vector<FieldSpan> findAllFields(const Text& content, std::size_t limit, MessageId tooMany,
                                     std::size_t firstNumber) {
  std::vector<FieldSpan> fields;
  // Room for every field the limit lets in, and one more, so that the list
  // never grows while the file is read: a field takes at least one character.
  fields.reserve(std::min(limit, content.size()) + 1);
  TextFile file{&content};
  while (!atEnd(file)) {
    const FieldSpan field = fieldFrom(file);
    if (fields.size() == limit) {
      fail(FailureKind::subscriptOutOfRange, tooMany,
           {integer("limit", static_cast<long long>(limit)),
            integer("number", static_cast<long long>(firstNumber + limit)),
            quoted("text", Text(fieldText(content, field)))});
    }
    fields.push_back(field);
  }
  return fields;
}

std::vector<Text> readAllFields(const Text& content, std::size_t limit, MessageId tooMany,
                                std::size_t firstNumber) {
  std::vector<Text> fields;
  for (const FieldSpan field : findAllFields(content, limit, tooMany, firstNumber)) {
    fields.emplace_back(fieldText(content, field));
  }
  return fields;
}

}  // namespace diadim
