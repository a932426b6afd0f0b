#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/choice_window.h"
#include "platform/system_path.h"

namespace diadim {

// The last choice a user confirmed, kept as one small UTF-8 text: a heading,
// then the tolerance, the form, the count and the extra text, a line each.
// None for fields that hold a line end, which no line can keep.
std::optional<std::string> lastChoiceText(const ChoiceFields& fields);

// The fields such a text keeps; none for any other text (damaged, cut short,
// from another version), which is then no choice at all.
std::optional<ChoiceFields> lastChoiceIn(std::string_view text);

// The last choice kept in the folder; none when there is no folder, no file
// or a damaged one. It never fails.
std::optional<ChoiceFields> readLastChoice(const std::optional<SystemPath>& folder);

// Keeps the choice in the folder, the file written whole or not at all; a
// choice that cannot be kept is no failure of the run, whose answer is
// written already.
void keepLastChoice(const std::optional<SystemPath>& folder, const ChoiceFields& fields);

}  // namespace diadim
