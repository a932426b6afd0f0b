/*
 * Picks the advice shown when a fit table has no row for a class, or its rows stop short of a
 * diameter. Each public function tries its cases in a fixed order and returns the first that
 * applies, so moving a case changes which advice wins. A combined fit is handled as a pair first,
 * and falls back to its missing part when one of the two is not a class of ISO 286. Advice that
 * offers a new table carries a ready fitgen command line. Nothing is stored between calls.
 */
#include "annotation/class_hints.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include "annotation/fit_table_format.h"
#include "annotation/shipped_tables.h"
#include "input/tolerance_form.h"
#include "platform/program_folder.h"
#include "values/number_text.h"

namespace diadim {

namespace {

// Compared with > both times, so 3150 itself still counts as inside the standard.
constexpr double kLargestStandardSize = 3150;  // mm

// A class as ISO 286 spells it: letters of one case, then the grade.
struct IsoClassSpelling {
  Text letters;
  Text grade;
  // Judged in lower case, so the mixed Js is known as well as js and JS.
  bool knownLetter = false;
  bool oneCase = false;
};

char32_t lower(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

char32_t upper(char32_t c) {
  return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
}

Text inCase(const Text& text, char32_t (*change)(char32_t)) {
  Text changed = text;
  std::transform(changed.begin(), changed.end(), changed.begin(), change);
  return changed;
}

std::optional<IsoClassSpelling> spellingOf(const Text& fitClass) {
  const std::optional<ClassSpelling> at = classSpellingAt(fitClass);
  // The spelling must fill the whole text: H and 7 make 2 characters, so H7x with its 3 is no
  // class.
  if (!at || at->letters.size() + at->grade.size() != fitClass.size()) {
    return std::nullopt;
  }
  IsoClassSpelling spelling{Text(at->letters), Text(at->grade)};
  const Text lowered = inCase(spelling.letters, lower);
  spelling.knownLetter = std::find(kDeviationLetters.begin(), kDeviationLetters.end(), lowered) !=
                         kDeviationLetters.end();
  spelling.oneCase =
      lowered == spelling.letters || inCase(spelling.letters, upper) == spelling.letters;
  return spelling;
}

bool tableGrade(const Text& grade) {
  const std::optional<double> value = numberIn(grade);
  // The leading zero is refused apart from the range, so that 01 cannot pass as grade 1.
  return grade[0] != U'0' && value && *value >= kLowestTableGrade && *value <= kHighestTableGrade;
}

bool isIsoClass(const Text& fitClass) {
  const std::optional<IsoClassSpelling> spelling = spellingOf(fitClass);
  return spelling && spelling->knownLetter && spelling->oneCase && tableGrade(spelling->grade);
}

// "a.txt", "b.txt"
Message tableNames(const std::vector<Text>& names, std::size_t from = 0) {
  // The list must not be empty, since names[from] is read before the end is tested; both callers
  // check that first. Three names nest as first and rest, the rest again as first and rest.
  const Message first{MessageId::quotedText, {plain("text", names[from])}};
  if (from + 1 == names.size()) {
    return first;
  }
  return {MessageId::tableList,
          {nested("first", first), nested("rest", tableNames(names, from + 1))}};
}

// fitgen's command line that writes a table of the classes: fitgen beside
// diadim, named whole, and the table named after the classes.
std::vector<MessageArgument> fitgenCommand(const std::vector<Text>& classes,
                                           const Text& options = U"") {
  // For H7 and g6 the table becomes fits-H7-g6.txt and the command ends in "-o fits-H7-g6.txt H7
  // g6". Options go in unchanged and must bring their own leading space.
  Text table = U"fits";
  Text names;
  for (const Text& c : classes) {
    table += U"-" + c;
    names += U" " + c;
  }
  table += U".txt";
  Text program = fitgenProgram();
  // Without the quotes a shell would split a program path at its spaces.
  if (program.find(U' ') != Text::npos) {
    program = U"\"" + program + U"\"";
  }
  return {quotedWholePath("command", program + options + U" -o " + table + names),
          quoted("table", table)};
}

// H7/g6 whose parts are classes of ISO 286: one shipped table that holds
// both, or the command that makes one, never the table of one part alone.
std::optional<Message> combinedFitHint(const CombinedFitForm& fit) {
  if (!isIsoClass(fit.first) || !isIsoClass(fit.second)) {
    return std::nullopt;
  }
  const std::vector<Text> withSecond = shippedTablesHolding(fit.second);
  // Keeps the tables of the first part that also hold the second, in the first part's order.
  std::vector<Text> both = shippedTablesHolding(fit.first);
  std::erase_if(both, [&](const Text& table) {
    return std::find(withSecond.begin(), withSecond.end(), table) == withSecond.end();
  });
  if (!both.empty()) {
    return Message{MessageId::hintFitFoundIn,
                   {quoted("first", fit.first), quoted("second", fit.second),
                    nested("tables", tableNames(both))}};
  }
  std::vector<MessageArgument> arguments = fitgenCommand({fit.first, fit.second});
  arguments.push_back(quoted("first", fit.first));
  arguments.push_back(quoted("second", fit.second));
  return Message{MessageId::hintMakeFitTable, std::move(arguments)};
}

Message singleClassHint(const Text& fitClass) {
  const Message spelling{MessageId::hintClassSpelling};
  const std::vector<Text> tables = shippedTablesHolding(fitClass);
  if (!tables.empty()) {
    return {MessageId::hintClassFoundIn,
            {nested("spelling", spelling), nested("tables", tableNames(tables)),
             quoted("class", fitClass)}};
  }
  const std::optional<IsoClassSpelling> typed = spellingOf(fitClass);
  // Tested before the grade, so a mixed-case class with a bad grade hears of its case first.
  if (typed && typed->knownLetter && !typed->oneCase) {
    const Text shaft = inCase(typed->letters, lower) + typed->grade;
    const Text hole = inCase(typed->letters, upper) + typed->grade;
    return {MessageId::hintCaseSlip,
            {quoted("class", fitClass), quoted("shaft", shaft), quoted("hole", hole)}};
  }
  if (typed && typed->knownLetter && !tableGrade(typed->grade)) {
    return {MessageId::hintNoSuchGrade, {quoted("class", fitClass), plain("grade", typed->grade)}};
  }
  // What fails here has unknown letters or does not read as a class at all; the other faults have
  // returned above.
  if (isIsoClass(fitClass)) {
    std::vector<MessageArgument> arguments = fitgenCommand({fitClass});
    arguments.push_back(quoted("class", fitClass));
    return {MessageId::hintMakeTable, std::move(arguments)};
  }
  return {MessageId::hintClassFoundNowhere,
          {nested("spelling", spelling), quoted("class", fitClass)}};
}

}  // namespace

Message classAbsentHint(const FitRequest& request, const Text& missing) {
  // Shifted tokens outrank everything else, whatever the class looks like.
  if (request.shiftedTokens) {
    return *request.shiftedTokens;
  }
  if (const auto* fit = std::get_if<CombinedFitForm>(&request.form)) {
    if (std::optional<Message> hint = combinedFitHint(*fit)) {
      return *hint;
    }
  }
  return singleClassHint(missing);
}

Message sizesEndHint(const FitRequest& request, const Text& fitClass, double diameter) {
  const auto* fit = std::get_if<CombinedFitForm>(&request.form);
  // For a combined fit both parts go into the command and fitClass is not used.
  const std::vector<Text> classes =
      fit ? std::vector<Text>{fit->first, fit->second} : std::vector<Text>{fitClass};
  if (diameter > kLargestStandardSize || !std::all_of(classes.begin(), classes.end(), isIsoClass)) {
    return tableCoverHint(diameter);
  }
  // Rounded up so that the new table reaches the diameter: 500.2 asks for 501. The result cannot
  // pass 3150, because larger diameters have already returned.
  const Text size = toText(std::ceil(diameter));
  std::vector<MessageArgument> arguments = fitgenCommand(classes, U" --max-size " + size);
  arguments.push_back(plain("diameter", size));
  return {MessageId::hintTableSizesEnd, std::move(arguments)};
}

Message tableCoverHint(double diameter) {
  if (diameter > kLargestStandardSize) {
    return {MessageId::hintBeyondStandard, {plain("diameter", toText(diameter))}};
  }
  return {MessageId::hintTableDoesNotCover};
}

}  // namespace diadim
