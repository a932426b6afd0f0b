#include "choice/choice_view.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "annotation/fit_table.h"
#include "annotation/fit_table_format.h"
#include "annotation/tolerance_style.h"
#include "base/failure.h"
#include "input/run_parameters.h"
#include "input/tolerance_form.h"
#include "platform/system_path.h"
#include "values/saved_text.h"

namespace diadim {

namespace {

Text wordsOf(const Message& message, Language language) {
  return fromUtf8(messageText(message, language));
}

bool contains(const std::vector<Text>& texts, const Text& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Every class of the table, as labelled, that the command line with it would
// draw at the circle's diameter.
std::vector<Text> classesDrawn(const ChoiceGround& ground, const FitRows& table) {
  std::vector<Text> tried;
  std::vector<Text> drawn;
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const std::u32string_view row = table.rows[i];
    const Text label = classLabelOf(row.substr(0, row.find(kFitFieldSeparator)));
    if (label.empty() || contains(tried, label)) {
      continue;
    }
    tried.push_back(label);
    ChoiceFields withClass;
    withClass.tolerance = label;
    try {
      answerWithChoice(ground, withClass);
      drawn.push_back(label);
    } catch (const Failure&) {
      // Not for this diameter, or a row the lookup stops at.
    }
  }
  return drawn;
}

bool isHole(const Text& fitClass) {
  return !fitClass.empty() && fitClass[0] >= U'A' && fitClass[0] <= U'Z';
}

bool isShaft(const Text& fitClass) {
  return !fitClass.empty() && fitClass[0] >= U'a' && fitClass[0] <= U'z';
}

// The classes that begin with the typed text; after a listed class and "/",
// the other kind of part (the shafts after a hole), each behind that class.
std::vector<Text> classesBeginning(const std::vector<Text>& classes, const Text& typed) {
  const std::size_t slash = typed.find(U'/');
  const Text first = slash == Text::npos ? Text{} : typed.substr(0, slash);
  if (slash != Text::npos && !contains(classes, first)) {
    return {};
  }
  const Text before = slash == Text::npos ? Text{} : typed.substr(0, slash + 1);
  const Text rest = typed.substr(before.size());
  std::vector<Text> shown;
  for (const Text& fitClass : classes) {
    const bool mates = slash == Text::npos || (isHole(first) && isShaft(fitClass)) ||
                       (isShaft(first) && isHole(fitClass));
    if (mates && fitClass.compare(0, rest.size(), rest) == 0) {
      shown.push_back(before + fitClass);
    }
  }
  return shown;
}

// The texts on the shelf in one line: the diameter text, the class label and
// the deviations or limit sizes (a stacked pair as upper/lower), in
// parentheses where they are drawn in them.
Text drawnLine(const Answer& answer) {
  Text line = answer.labelText;
  if (answer.fit && answer.fit->classLabel) {
    line += U" " + *answer.fit->classLabel;
  }
  if (answer.fit && answer.fit->deviations) {
    const DeviationTexts& deviations = *answer.fit->deviations;
    const Text shown =
        deviations.single ? deviations.lower : deviations.upper + U"/" + deviations.lower;
    line += deviations.inParentheses ? U" (" + shown + U")" : U" " + shown;
  }
  return line;
}

// Why a form is greyed, in words that every greyed form shares: the command
// line's detail names its one token 12, and the window greys two or three.
Message greyedFormsReason(const Message& detail) {
  switch (detail.id) {
    case MessageId::styleNotForCombinedFit:
      return {MessageId::choiceFormsNotForCombinedFit, detail.arguments};
    case MessageId::styleNeedsClass:
      return {MessageId::choiceFormsNeedClass, detail.arguments};
    default:
      return detail;
  }
}

}  // namespace

ChoiceModel choiceModelOf(const ChoiceGround& ground, Language language) {
  ChoiceModel model;
  model.ground = &ground;
  model.language = language;
  try {
    if (ground.fitTableFailure) {
      throw *ground.fitTableFailure;
    }
    model.classes = classesDrawn(ground, readFitTable(decodeSavedText(*ground.fitTable)));
    if (model.classes.empty()) {
      const SystemPath table{ground.tokens.at(static_cast<std::size_t>(Token::fitTableFileName))};
      model.tableNote = wordsOf(
          {MessageId::choiceNoClassAtDiameter, {quoted("table", shownPath(table))}}, language);
    }
  } catch (const Failure& failure) {
    model.tableNote = wordsOf(failure.detail, language);
  }
  return model;
}

ChoiceView viewOf(const ChoiceModel& model, const ChoiceFields& fields) {
  ChoiceView view;
  view.classes = classesBeginning(model.classes, fields.tolerance);
  view.tableNote = model.tableNote;
  const bool noTolerance =
      fields.tolerance.empty() || fields.tolerance == U"z" || fields.tolerance == U"Z";
  for (std::size_t form = 0; form < view.formEnabled.size(); ++form) {
    view.formEnabled[form] = true;
    try {
      if (!noTolerance) {
        toleranceStyleOf({fields.tolerance,
                          toleranceFormOf(fields.tolerance),
                          {},
                          {},
                          static_cast<double>(form)});
      }
    } catch (const Failure& failure) {
      view.formEnabled[form] = false;
      view.formTips[form] = wordsOf(greyedFormsReason(failure.detail), model.language);
    }
  }
  const auto tell = [&view, &model](const Failure& mistake) {
    view.detail = wordsOf(mistake.detail, model.language);
    view.hint = wordsOf(hintOf(mistake), model.language);
  };
  try {
    view.drawn = drawnLine(answerWithChoice(*model.ground, fields));
    view.canConfirm = true;
    return view;
  } catch (const Failure& failure) {
    // The beginning of a listed class is no mistake yet; a mistake in the
    // other fields is.
    if (view.classes.empty() || contains(view.classes, fields.tolerance)) {
      tell(failure);
      return view;
    }
  }
  ChoiceFields withoutTolerance = fields;
  withoutTolerance.tolerance.clear();
  try {
    answerWithChoice(*model.ground, withoutTolerance);
    view.drawn = wordsOf({MessageId::choiceFromTheList}, model.language);
  } catch (const Failure& failure) {
    tell(failure);
  }
  return view;
}

}  // namespace diadim
