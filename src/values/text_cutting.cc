/*
 * Cuts texts into fields and picks single fields, endings and leading keys out of them. Results
 * are views, so the text they were cut from must outlive them.
 */
#include "values/text_cutting.h"

#include <string>

#include "base/failure.h"
#include "values/number_text.h"

namespace diadim {

Fields splitText(std::u32string_view text, std::u32string_view separator, std::size_t most) {
  return splitAt(text, separator, most);
}

std::u32string_view fieldAt(const Fields& fields, long long position, const LazyMessage& what) {
  // The position is signed so that a negative one is caught here; cast to size_t it would wrap to
  // a huge index.
  if (position < 0 || position >= static_cast<long long>(fields.size())) {
    fail(
        FailureKind::subscriptOutOfRange, MessageId::noSuchField,
        {nested("what", what.message()), plain("position", toText(static_cast<double>(position)))});
  }
  return fields[static_cast<std::size_t>(position)];
}

std::u32string_view fieldOf(std::u32string_view text, std::u32string_view separator,
                            long long position, const LazyMessage& missing, const Message& hint) {
  // Position 2 needs at most 3 pieces, so cutting stops there. The returned view points into text,
  // not into this local list, and stays valid after it is gone.
  const Fields fields =
      position < 0 ? Fields() : splitText(text, separator, static_cast<std::size_t>(position) + 1);
  if (position < 0 || position >= static_cast<long long>(fields.size())) {
    fail(FailureKind::subscriptOutOfRange, missing.message(), hint);
  }
  return fields[static_cast<std::size_t>(position)];
}

std::u32string_view rightChars(std::u32string_view text, std::size_t n) {
  // The comparison comes first because the subtraction would wrap for n above the size.
  return n >= text.size() ? text : text.substr(text.size() - n);
}

bool hasKey(std::u32string_view record, std::u32string_view key) {
  // substr shortens the count for a record shorter than the key, which then compares unequal. An
  // empty key matches every record.
  return record.substr(0, key.size()) == key;
}

}  // namespace diadim
