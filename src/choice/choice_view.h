#pragma once

#include <vector>

#include "base/message.h"
#include "base/text.h"
#include "platform/choice_window.h"
#include "run/run_filter.h"

namespace diadim {

// What the choice window shows that stays as the designer types: the classes
// the fit table holds for the circle's diameter (those the command line would
// draw), in the table's order, or why the table gave none.
struct ChoiceModel {
  const ChoiceGround* ground = nullptr;
  Language language = Language::english;
  std::vector<Text> classes;
  Text tableNote;
};

ChoiceModel choiceModelOf(const ChoiceGround& ground, Language language);

// The window's view of the fields: the classes the typed tolerance begins
// (after a class and "/", the mating parts, shown with it: H7/g6), the forms
// the tolerance can be written in (the greyed ones with one reason they
// share), and the line the answer draws or, for a choice that cannot be drawn,
// what the command line with those tokens would report; while the tolerance
// is still the beginning of a listed class, only a word to choose one.
ChoiceView viewOf(const ChoiceModel& model, const ChoiceFields& fields);

}  // namespace diadim
