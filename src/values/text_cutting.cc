#include "values/text_cutting.h"

#include <string>

#include "base/failure.h"
#include "values/number_text.h"
#include "values/rounding.h"

namespace diadim {

namespace {

// A position given as a number, narrowed as a list position is.
long long positionFrom(double position, const LazyMessage& what) {
  return toInt32(position, [&] {
    return Message{MessageId::fieldPosition, {nested("what", what.message())}};
  });
}

}  // namespace

Fields splitText(std::u32string_view text, std::u32string_view separator, std::size_t most) {
  return splitAt(text, separator, most);
}

std::u32string_view fieldAt(const Fields& fields, long long position, const LazyMessage& what) {
  if (position < 0 || position >= static_cast<long long>(fields.size())) {
    fail(
        FailureKind::subscriptOutOfRange, MessageId::noSuchField,
        {nested("what", what.message()), plain("position", toText(static_cast<double>(position)))});
  }
  return fields[static_cast<std::size_t>(position)];
}

std::u32string_view fieldAt(const Fields& fields, double position, const LazyMessage& what) {
  return fieldAt(fields, positionFrom(position, what), what);
}

std::u32string_view fieldOf(std::u32string_view text, std::u32string_view separator,
                            long long position, const LazyMessage& what) {
  const std::size_t wanted = position < 0 ? 0 : static_cast<std::size_t>(position) + 1;
  return fieldAt(splitText(text, separator, wanted), position, what);
}

std::u32string_view fieldOf(std::u32string_view text, std::u32string_view separator,
                            double position, const LazyMessage& what) {
  return fieldOf(text, separator, positionFrom(position, what), what);
}

std::u32string_view leftChars(std::u32string_view text, std::size_t n) {
  return text.substr(0, n);
}

std::u32string_view rightChars(std::u32string_view text, std::size_t n) {
  return n >= text.size() ? text : text.substr(text.size() - n);
}

bool hasKey(std::u32string_view record, std::u32string_view key) {
  return record.substr(0, key.size()) == key;
}

std::size_t charCount(std::u32string_view text) {
  return text.size();
}

}  // namespace diadim
