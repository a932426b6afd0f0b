#include "annotation/fit_table.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "annotation/class_hints.h"
#include "annotation/fit_table_format.h"
#include "annotation/limit_sizes.h"
#include "annotation/numeric_tolerance.h"
#include "annotation/tolerance_style.h"
#include "base/failure.h"
#include "input/tolerance_mistakes.h"
#include "platform/system_path.h"
#include "values/field_reader.h"
#include "values/line_ends.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

constexpr std::u32string_view kSeparator(&kFitFieldSeparator, 1);

// A line of the file as a failure names it: by its number as an editor counts
// it, the heading line 1.
Message lineName(std::size_t number, std::u32string_view line) {
  return {MessageId::fitTableRow,
          {integer("number", static_cast<long long>(number)), quoted("text", Text(line))}};
}

Message rowName(const FitRows& table, std::size_t index) {
  const std::u32string_view row = table.rows[index];
  return lineName(
      lineNumberAt(*table.text, static_cast<std::size_t>(row.data() - table.text->data())), row);
}

// The four fields a row of the table is read for (code, size bound, upper and
// lower deviation), or fewer where it has fewer; those behind are never made.
Fields fieldsOf(std::u32string_view row) {
  return splitText(row, kSeparator, 4);
}

// Whether a line reads as a row with deviations: a code of letters and
// digits, a size bound and two deviations that are numbers.
bool readsAsRow(std::u32string_view line) {
  const Fields fields = splitText(line, kSeparator, 5);
  const auto isCodeCharacter = [](char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
  };
  return fields.size() == 4 && !fields[0].empty() &&
         std::all_of(fields[0].begin(), fields[0].end(), isCodeCharacter) && numberIn(fields[1]) &&
         areDeviationNumbers(fields[2], fields[3]);
}

// A table saved from a spreadsheet as CSV, or with tabs between its fields,
// fails at its first such line after the heading, before its fields are cut
// (each comma would cut a row into several); and so does a table whose first
// line, the heading no lookup reads, is a row. Lines after `lastLine` are not
// searched.
void requireTableForm(const Text& text, std::size_t lastLine) {
  std::size_t number = 1;
  for (std::size_t start = 0; start < text.size() && number <= lastLine; ++number) {
    std::size_t end = start;
    while (end < text.size() && !beginsLineEnd(text[end])) {
      ++end;
    }
    const std::u32string_view line(text.data() + start, end - start);
    // A row finds its separator within its first characters; only a line
    // without one is searched for commas and tabs.
    const auto hasComma = [&] { return line.find(U',') != std::u32string_view::npos; };
    if (number > 1 && line.find(kFitFieldSeparator) == std::u32string_view::npos &&
        (hasComma() || line.find(U'\t') != std::u32string_view::npos)) {
      fail(FailureKind::typeMismatch,
           {MessageId::fitTableNotSlashSeparated,
            {nested("row", lineName(number, line)),
             nested("separator", {hasComma() ? MessageId::commas : MessageId::tabs})}},
           {MessageId::hintFitTableAsText});
    }
    if (number == 1 && readsAsRow(line)) {
      fail(FailureKind::typeMismatch,
           {MessageId::fitTableHeadingMissing, {nested("row", lineName(1, line))}},
           {MessageId::hintFitTableHeading});
    }
    start = end + std::max<std::size_t>(lineEndLength(text, end), 1);
  }
}

// The size bound of a row where it is a number; nothing where it is missing
// or no number, without failing.
std::optional<double> sizeBoundIn(std::u32string_view row) {
  const Fields fields = splitText(row, kSeparator, 2);
  return fields.size() == 2 ? numberIn(fields[1]) : std::nullopt;
}

// Whether a row of the class with deviations after row `from` is selected at
// some diameter above `reached`, the largest size bound of the class before it.
bool reachesDeviations(const FitRows& table, const Text& fitClass, std::size_t from,
                       double reached) {
  for (std::size_t i = from + 1; i < table.rows.size(); ++i) {
    const std::u32string_view row = table.rows[i];
    if (!isRowOfClass(row, fitClass)) {
      continue;
    }
    const std::optional<double> bound = sizeBoundIn(row);
    if (!bound) {
      return false;
    }
    if (*bound > reached) {
      if (fieldsOf(row).size() == 4) {
        return true;
      }
      reached = *bound;
    }
  }
  return false;
}

// What the scan saw of the class before it ended or stopped at a row.
struct ClassRows {
  bool met = false;
  std::optional<double> lastSize;  // the largest bound of its rows with deviations
};

// The class's rows with deviations all end below the diameter: the message
// gives the largest size the table covers.
void failIfClassEndsBelow(std::vector<MessageArgument> arguments, const ClassRows& seen,
                          const FitRequest& request, const Text& fitClass, double diameter) {
  if (seen.lastSize) {
    arguments.push_back(plain("last", toText(*seen.lastSize)));
    fail(FailureKind::subscriptOutOfRange, {MessageId::classOnlyUpTo, std::move(arguments)},
         request.shiftedTokens.value_or(sizesEndHint(request, fitClass, diameter)));
  }
}

std::vector<MessageArgument> tableClassAndDiameter(const Text& fitClass,
                                                   const SystemPath& tableName, double diameter) {
  return {quoted("table", shownPath(tableName)), quoted("class", fitClass),
          plain("diameter", toText(diameter))};
}

// The table has no row of the class at all: what the designer typed, in
// their terms, where token 14 shows a mistake of its own; else where the
// class can be had.
[[noreturn]] void failAbsent(const FitRequest& request, const Text& fitClass,
                             std::vector<MessageArgument> arguments) {
  if (std::optional<ToleranceMistake> mistake = toleranceMistakeIn(request.fitClass)) {
    fail(FailureKind::subscriptOutOfRange, std::move(mistake->detail),
         request.shiftedTokens.value_or(std::move(mistake->hint)));
  }
  fail(FailureKind::subscriptOutOfRange, {MessageId::noFitRow, std::move(arguments)},
       classAbsentHint(request, fitClass));
}

// No row of the class holds the diameter. Only what the scan already knows
// goes into the message, and the circle's diameter unrounded: nothing here
// can fail but for want of memory.
[[noreturn]] void failNoRow(const FitRequest& request, const Text& fitClass, const ClassRows& seen,
                            const NominalDiameter& diameter) {
  std::vector<MessageArgument> arguments =
      tableClassAndDiameter(fitClass, request.fitTableFileName, diameter.ofCircle());
  if (fitClass.empty()) {
    fail(FailureKind::subscriptOutOfRange, {MessageId::noFitRow, std::move(arguments)},
         request.shiftedTokens.value_or(Message{MessageId::hintNoFitClass}));
  }
  if (!seen.met) {
    failAbsent(request, fitClass, std::move(arguments));
  }
  failIfClassEndsBelow(arguments, seen, request, fitClass, diameter.ofCircle());
  fail(FailureKind::subscriptOutOfRange, {MessageId::noFitRowForDiameter, std::move(arguments)},
       tableCoverHint(diameter.ofCircle()));
}

// The selected row has no deviations. A guard row, code/sizeBound, ends the
// class's sizes: the message gives the sizes the class has, never the guard's
// text; any other row is named, to be completed.
[[noreturn]] void failWithoutDeviations(const FitRequest& request, const Text& fitClass,
                                        const FitRows& table, std::size_t index,
                                        std::size_t fieldCount, double sizeBound,
                                        const ClassRows& seen, NominalDiameter& diameter) {
  std::vector<MessageArgument> arguments =
      tableClassAndDiameter(fitClass, request.fitTableFileName, diameter.value());
  if (fieldCount != 2) {
    fail(FailureKind::subscriptOutOfRange,
         {MessageId::noDeviations,
          {quoted("class", fitClass), plain("diameter", toText(diameter.value())),
           nested("row", rowName(table, index))}},
         {MessageId::hintIncompleteRow});
  }
  failIfClassEndsBelow(arguments, seen, request, fitClass, diameter.value());
  if (reachesDeviations(table, fitClass, index, sizeBound)) {
    arguments.push_back(plain("first", toText(sizeBound)));
    fail(FailureKind::subscriptOutOfRange, {MessageId::classOnlyAbove, std::move(arguments)},
         {MessageId::hintTableDoesNotCover});
  }
  // A guard that keeps a class from the rows of another that shares its
  // first two characters (H1 before H10): the table lacks the class.
  failAbsent(request, fitClass, std::move(arguments));
}

// What the selected row shows in the style asked for.
FitSelection inStyle(FitSelection fit, ToleranceStyle style, NominalDiameter& diameter,
                     const LazyMessage& row) {
  switch (style) {
    case ToleranceStyle::classAndDeviations:
      break;
    case ToleranceStyle::classAlone:
      fit.deviations.reset();
      break;
    case ToleranceStyle::limitSizesInParentheses: {
      const LimitSizes limits =
          limitSizes(diameter.value(), fit.deviations->upper, fit.deviations->lower, row);
      fit.deviations = DeviationTexts{limits.upper, limits.lower, false, true};
      break;
    }
    case ToleranceStyle::deviationsInParentheses:
      fit.deviations->inParentheses = true;
      break;
  }
  return fit;
}

// The row of one class of the request, selected as described at selectFit.
FitSelection selectRow(const FitRequest& request, const Text& fitClass, const FitRows& table,
                       NominalDiameter& diameter,
                       ToleranceStyle style = ToleranceStyle::classAndDeviations) {
  ClassRows seen;
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const std::u32string_view row = table.rows[i];
    if (!isRowOfClass(row, fitClass)) {
      continue;
    }
    seen.met = true;
    const Fields fields = fieldsOf(row);
    const auto where = [&] { return rowName(table, i); };
    const double sizeBound = toNumber(fieldAt(fields, 1LL, where), [&] {
      return Message{MessageId::sizeBoundOf, {nested("row", where())}};
    });
    if (!(diameter.value() <= sizeBound)) {
      if (fields.size() == 4) {
        seen.lastSize = std::max(seen.lastSize.value_or(sizeBound), sizeBound);
      }
      continue;
    }
    if (fields.size() < 4) {
      failWithoutDeviations(request, fitClass, table, i, fields.size(), sizeBound, seen, diameter);
    }
    if (!areDeviationNumbers(fields[2], fields[3])) {
      // A typing slip in the table, -0.O08, would be drawn as it stands.
      fail(FailureKind::typeMismatch,
           {MessageId::rowDeviationNotANumber,
            {nested("row", where()), quoted("table", shownPath(request.fitTableFileName)),
             quoted("text", Text(areDeviationNumbers(fields[2], U"0") ? fields[3] : fields[2]))}},
           {MessageId::hintRowDeviation});
    }
    return inStyle({classLabelOf(fields[0]), DeviationTexts{Text(fields[2]), Text(fields[3]),
                                                            fields[2] == kSingleToleranceMark}},
                   style, diameter, where);
  }
  failNoRow(request, fitClass, seen, diameter);
}

// A fit is written hole first, shaft second: the hole's class label begins
// with an upper-case letter (H7, JS7 for 7J), the shaft's with a lower-case
// one. Judged before either class is looked up, so that g6/H7 or h7/g6 never
// reaches the drawing.
void requireHoleBeforeShaft(const CombinedFitForm& form, const Text& token) {
  const auto beginsWithin = [](std::u32string_view code, char32_t first, char32_t last) {
    const Text label = classLabelOf(code);
    return !label.empty() && label.front() >= first && label.front() <= last;
  };
  if (!beginsWithin(form.first, U'A', U'Z') || !beginsWithin(form.second, U'a', U'z')) {
    fail(FailureKind::invalidArgument,
         {MessageId::holeBeforeShaft,
          {nested("token", tokenName(Token::fitClass)), quoted("text", token)}},
         {MessageId::hintHoleBeforeShaft});
  }
}

// H7/g6: the labels of both rows, the js shorthand spelled out (H7/js6 for
// H7/6j); their deviations are not shown.
FitSelection selectCombinedFit(const CombinedFitForm& form, const FitRequest& request,
                               const FitRows& table, NominalDiameter& diameter) {
  requireHoleBeforeShaft(form, request.fitClass);
  const FitSelection first = selectRow(request, form.first, table, diameter);
  const FitSelection second = selectRow(request, form.second, table, diameter);
  return {*first.classLabel + kFitFieldSeparator + *second.classLabel, std::nullopt};
}

}  // namespace

FitRows readFitTable(Text fileText) {
  FitRows table{std::make_unique<const Text>(std::move(fileText)), {}};
  const std::size_t everyLine = std::numeric_limits<std::size_t>::max();
  try {
    table.rows = readAllFields(*table.text, kMaxFitTableRows, MessageId::tooManyFitRows);
  } catch (const Failure&) {
    // The commas of a CSV table cut each of its rows into several fields, so
    // that it seems to have too many: its form is what the designer must mend.
    requireTableForm(*table.text, everyLine);
    throw;
  }
  // Only a line without the separator can be of another form, and it gives a
  // field without it: the lines are searched only when there is one.
  const bool eachFieldSeparated =
      std::all_of(table.rows.begin(), table.rows.end(), [](std::u32string_view field) {
        return field.find(kFitFieldSeparator) != std::u32string_view::npos;
      });
  requireTableForm(*table.text, eachFieldSeparated ? 1 : everyLine);
  return table;
}

FitSelection selectFit(const FitRequest& request, const std::optional<FitRows>& table,
                       NominalDiameter& diameter) {
  const ToleranceStyle style = toleranceStyleOf(request);
  if (const auto* form = std::get_if<ClassForm>(&request.form)) {
    return selectRow(request, form->fitClass, table.value(), diameter, style);
  }
  if (const auto* form = std::get_if<CombinedFitForm>(&request.form)) {
    return selectCombinedFit(*form, request, table.value(), diameter);
  }
  if (const auto* form = std::get_if<TwoSidedToleranceForm>(&request.form)) {
    judgeTypedDeviations(*form);
    return {std::nullopt, DeviationTexts{form->upper, form->lower}};
  }
  if (const auto* form = std::get_if<SymmetricToleranceForm>(&request.form)) {
    judgeTypedDeviations(*form, request.fitClass);
    return {std::nullopt, DeviationTexts{Text(kSingleToleranceMark), request.fitClass, true}};
  }
  failInvalidForm(std::get<InvalidToleranceForm>(request.form), request);
}

}  // namespace diadim
