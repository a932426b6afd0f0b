/*
 * Turns a choice into a five-line text and back, and stores that text in one file. Writer and
 * reader walk the same kLineNames table, so a line's position there fixes both its name and its
 * slot in `values`. The two file functions wrap the two text functions and turn a Failure into no
 * choice or no write, so the run goes on.
 */
#include "choice/last_choice.h"

#include <array>
#include <cstddef>

#include "base/failure.h"
#include "platform/files.h"
#include "platform/process.h"

namespace diadim {

namespace {

// Each line begins with its name; the heading has nothing after it.
constexpr std::array<std::string_view, 5> kLineNames = {
    "diadim last choice 1", "tolerance=", "form=", "count=", "extra text="};
// Far more than four short fields take.
constexpr std::size_t kLastChoiceLimit = 4096;

SystemPath fileIn(const SystemPath& folder) {
  return joinPath(folder, {encodeArgument(U"last-choice.txt")});
}

bool holdsLineEnd(const Text& text) {
  return text.find_first_of(U"\r\n") != Text::npos;
}

}  // namespace

std::optional<std::string> lastChoiceText(const ChoiceFields& fields) {
  // The form must stay within one digit, since '0' + form is written as a single character: form 2
  // gives "2".
  if (holdsLineEnd(fields.tolerance) || holdsLineEnd(fields.count) ||
      holdsLineEnd(fields.extraText) || fields.form < 0 || fields.form > 3) {
    return std::nullopt;
  }
  const std::array<std::string, 5> values = {"", toUtf8(fields.tolerance),
                                             std::string(1, static_cast<char>('0' + fields.form)),
                                             toUtf8(fields.count), toUtf8(fields.extraText)};
  std::string text;
  for (std::size_t i = 0; i < kLineNames.size(); ++i) {
    text += std::string(kLineNames[i]) + values[i] + "\n";
  }
  return text;
}

std::optional<ChoiceFields> lastChoiceIn(std::string_view text) {
  if (!strictlyFromUtf8(text)) {
    return std::nullopt;
  }
  std::array<Text, 5> values;
  for (std::size_t i = 0; i < kLineNames.size(); ++i) {
    const std::string_view name = kLineNames[i];
    const std::size_t end = text.find('\n');
    // For "form=2\n" the name takes 5 and end is 6, which leaves one character of value. An end
    // below the name's size would wrap the unsigned subtraction.
    if (end == std::string_view::npos || text.substr(0, name.size()) != name || end < name.size()) {
      return std::nullopt;
    }
    values[i] = fromUtf8(text.substr(name.size(), end - name.size()));
    text.remove_prefix(end + 1);
  }
  const Text& form = values[2];
  // Anything left after the fifth line or behind the heading refuses the text, even the \r of a CR
  // LF file.
  if (!text.empty() || !values[0].empty() || form.size() != 1 || form[0] < U'0' || form[0] > U'3') {
    return std::nullopt;
  }
  return ChoiceFields{values[1], static_cast<int>(form[0] - U'0'), values[3], values[4]};
}

std::optional<ChoiceFields> readLastChoice(const std::optional<SystemPath>& folder) {
  if (!folder) {
    return std::nullopt;
  }
  try {
    return lastChoiceIn(readWholeFile(fileIn(*folder), kLastChoiceLimit));
  } catch (const Failure&) {
    return std::nullopt;
  }
}

void keepLastChoice(const std::optional<SystemPath>& folder, const ChoiceFields& fields) {
  const std::optional<std::string> text = lastChoiceText(fields);
  if (!folder || !text) {
    return;
  }
  try {
    replaceFile(fileIn(*folder), *text);
  } catch (const Failure&) {
    // Kept next time, perhaps; this run's answer stands.
  }
}

}  // namespace diadim
