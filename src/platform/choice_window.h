#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>
#include "base/text.h"

namespace diadim {

// The fields the designer sets in the window, as the command line's tokens
// take them: token 14 (tolerance), 12 (form 0..3), 13 (count) and 11 (extra text).
struct ChoiceFields {
  Text tolerance;
  int form = 0;
  Text count;
  Text extraText;
};

// What the window shows for the fields as they stand (made above the platform,
// with no system call).
struct ChoiceView {
  std::vector<Text> classes;  // the list under the tolerance field, filtered
  std::array<bool, 4> formEnabled{};
  std::array<Text, 4> formTips;  // why a form is greyed out, else empty
  Text drawn;                    // the live line: the texts the answer will hold
  Text detail;                   // a typed mistake's detail, else empty
  Text hint;                     // and its hint
  Text tableNote;                // why the class list is empty, else empty
  bool canConfirm = false;       // OK enabled
};

// The window's fixed words in the user's language (from the catalogue).
struct ChoiceWindowTexts {
  Text title, tolerance, form, count, extraText, ok, cancel;
  std::array<Text, 4> formNames;
  std::vector<Text> holeNotes;  // キリ, 深さ, ザグリ, 通し
};

// Shows the modal window, owned by and centred on the window that was in front,
// and returns the confirmed fields, or nothing when the designer cancels or
// closes it. viewOf is asked again after every change of a field.
// Throws a Failure (invalid argument: `?` needs a desktop on Windows) where
// there is no window system (always on POSIX).
std::optional<ChoiceFields> askChoice(const ChoiceWindowTexts& texts, const ChoiceFields& initial,
                                      const std::function<ChoiceView(const ChoiceFields&)>& viewOf);

}  // namespace diadim
