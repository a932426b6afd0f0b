#include "values/field_reader.h"

#include <string>

#include "platform/failure.h"
#include "values/line_ends.h"
#include "values/number_text.h"

namespace diadim {

namespace {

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

Text readField(TextFile& file) {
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
    Text field = text.substr(start, close - start);
    file.position = close < text.size() ? close + 1 : close;
    skipToFieldEnd(file);
    return field;
  }
  const std::size_t start = file.position;
  while (!atEnd(file) && text[file.position] != U',' && lineEndLength(text, file.position) == 0) {
    ++file.position;
  }
  Text field = text.substr(start, file.position - start);
  skipToFieldEnd(file);
  return field;
}

std::vector<Text> readAllFields(const Text& content, std::size_t limit, MessageId tooMany,
                                std::size_t firstNumber) {
  std::vector<Text> fields;
  TextFile file{&content};
  while (!atEnd(file)) {
    Text field = readField(file);
    if (fields.size() == limit) {
      fail(FailureKind::subscriptOutOfRange, tooMany,
           {integer("limit", static_cast<long long>(limit)),
            integer("number", static_cast<long long>(firstNumber + limit)),
            quoted("text", std::move(field))});
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace diadim
