#include "values/text_cutting.h"

#include <string>

#include "base/failure.h"
#include "values/number_text.h"
#include "values/rounding.h"

namespace diadim {

namespace {

// The field number of what a field is read from, for a number beyond the range.
Message positionOf(const LazyMessage& what) {
  return {MessageId::fieldPosition, {nested("what", what.message())}};
}

}  // namespace

Fields splitText(const Text& text, const Text& separator) {
  Fields fields;
  if (text.empty()) {
    return fields;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t found = text.find(separator, start);
    if (found == Text::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
}

Fields leadingFields(std::u32string_view text, const Text& separator, std::size_t most) {
  Fields fields;
  if (text.empty()) {
    return fields;
  }
  std::size_t start = 0;
  while (fields.size() < most) {
    const std::size_t found = text.find(separator, start);
    if (found == std::u32string_view::npos) {
      fields.emplace_back(text.substr(start));
      break;
    }
    fields.emplace_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  return fields;
}

const Text& fieldAt(const Fields& fields, long long position, const LazyMessage& what) {
  if (position < 0 || position >= static_cast<long long>(fields.size())) {
    fail(
        FailureKind::subscriptOutOfRange, MessageId::noSuchField,
        {nested("what", what.message()), plain("position", toText(static_cast<double>(position)))});
  }
  return fields[static_cast<std::size_t>(position)];
}

const Text& fieldAt(const Fields& fields, double position, const LazyMessage& what) {
  return fieldAt(fields,
                 static_cast<long long>(toInt32(position, [&] { return positionOf(what); })), what);
}

Text fieldOf(const Text& text, const Text& separator, long long position, const LazyMessage& what) {
  std::size_t start = 0;
  long long index = 0;
  if (!text.empty() && position >= 0) {
    for (;;) {
      const std::size_t found = text.find(separator, start);
      if (index == position) {
        return text.substr(start, found == Text::npos ? Text::npos : found - start);
      }
      if (found == Text::npos) {
        break;
      }
      start = found + separator.size();
      ++index;
    }
  }
  // No such field: the failure as fieldAt gives it.
  return fieldAt(Fields(), position, what);
}

Text fieldOf(const Text& text, const Text& separator, double position, const LazyMessage& what) {
  return fieldOf(text, separator,
                 static_cast<long long>(toInt32(position, [&] { return positionOf(what); })), what);
}

Text leftChars(const Text& text, std::size_t n) {
  return text.substr(0, n);
}

Text rightChars(const Text& text, std::size_t n) {
  return n >= text.size() ? text : text.substr(text.size() - n);
}

bool hasKey(const Text& record, const Text& key) {
  return record.size() >= key.size() && record.compare(0, key.size(), key) == 0;
}

std::size_t charCount(const Text& text) {
  return text.size();
}

}  // namespace diadim
