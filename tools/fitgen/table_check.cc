#include "table_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>

#include "annotation/fit_table.h"
#include "annotation/fit_table_format.h"
#include "class_rows.h"
#include "fitgen_texts.h"
#include "values/field_reader.h"
#include "values/line_ends.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim::fitgen {

namespace {

// A row as the lookup sees it.
struct CheckedRow {
  std::size_t line = 0;  // as an editor counts it, the heading line 1
  std::u32string_view text;
  Text code;                        // field 0
  std::size_t fields = 0;           // counted up to four
  std::optional<double> sizeBound;  // field 1, where it is a number
  bool numericDeviations = false;   // fields 2 and 3 are numbers a drawing shows
  bool guard() const { return fields == 2 && sizeBound.has_value(); }
  bool usable() const { return fields >= 4 && sizeBound.has_value(); }
};

CheckedRow checkedRow(const FitRows& table, std::size_t index) {
  CheckedRow row;
  row.text = table.rows[index];
  row.line =
      lineNumberAt(*table.text, static_cast<std::size_t>(row.text.data() - table.text->data()));
  const Fields fields = splitText(row.text, std::u32string_view(&kFitFieldSeparator, 1), 4);
  row.code = fields.empty() ? Text() : Text(fields[0]);
  row.fields = std::max<std::size_t>(fields.size(), 1);  // an empty row is one empty field
  if (fields.size() > 1) {
    row.sizeBound = numberIn(fields[1]);
  }
  row.numericDeviations = fields.size() == 4 && areDeviationNumbers(fields[2], fields[3]);
  return row;
}

Finding findingAt(const CheckedRow& row, Message message, std::optional<Failure> stop = {}) {
  return {row.line, Text(row.text), std::move(message), std::move(stop)};
}

// How the filter's lookup of the class fares at the diameter: its failure, or
// nothing when it selects a row or none.
// (The table is held as the lookup takes it, so that no probe copies it.)
std::optional<Failure> lookupFailure(const std::optional<FitRows>& table,
                                     const SystemPath& tableName, const Text& fitClass,
                                     double diameter) {
  RunParameters parameters;
  parameters.labelDecimals = 6;
  DrawingContext context;
  context.circleRadius = diameter / 2;
  NominalDiameter nominal(parameters, context);
  const FitRequest request{fitClass, ClassForm{fitClass}, tableName};
  try {
    selectFit(request, table, nominal);
  } catch (const Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

// The diameter at which the lookup reaches a row just past the size bound
// before it (in whole micrometres, as a drawing shows them).
double diameterPast(std::optional<double> bound) {
  return bound ? std::floor(*bound * 1e6) / 1e6 + 1e-6 : 0;
}

Text numberText(double value) {
  return toText(value);
}

Text guardFor(const Text& code) {
  return guardRowText(code, kBeyondEverySize);
}

// The classes a user may look up in the table: every code it holds, and the
// two-character class that begins a longer code (H1 of H10, c1 of c11), which
// finds that code's rows when its own do not stop it first.
std::vector<Text> lookupClasses(const std::vector<CheckedRow>& rows) {
  std::vector<Text> classes;
  const auto add = [&](const Text& c) {
    if (!c.empty() && std::find(classes.begin(), classes.end(), c) == classes.end()) {
      classes.push_back(c);
    }
  };
  for (const CheckedRow& row : rows) {
    add(row.code);
  }
  for (const CheckedRow& row : rows) {
    if (row.code.size() > 2 && row.code[1] >= U'0' && row.code[1] <= U'9') {
      add(row.code.substr(0, 2));
    }
  }
  return classes;
}

// Walks the rows a lookup of the class scans, in file order, as the filter
// does: a row is reached only at diameters above every size bound before it.
// Returns what the lookup finds of the class's own rows.
CheckedClass checkLookup(const Text& fitClass, const std::vector<CheckedRow>& rows,
                         const std::optional<FitRows>& table, const SystemPath& tableName,
                         std::vector<Finding>& findings) {
  CheckedClass found{fitClass};
  const bool hasOwnRows = std::any_of(rows.begin(), rows.end(),
                                      [&](const CheckedRow& row) { return row.code == fitClass; });
  const CheckedRow* widest = nullptr;     // the row before with the largest size bound
  const CheckedRow* lastRange = nullptr;  // the last own row with deviations reached
  bool shadowReported = false;
  for (const CheckedRow& row : rows) {
    if (!isRowOfClass(row.text, fitClass)) {
      continue;
    }
    const std::optional<double> before = widest ? widest->sizeBound : std::optional<double>{};
    const bool reached = !row.sizeBound || !before || *row.sizeBound > *before;
    if (row.code != fitClass) {
      if (reached && !shadowReported && row.sizeBound) {
        shadowReported = true;
        Message message =
            hasOwnRows
                ? fitgenMessage(
                      FitgenText::checkShadowed,
                      {plain("class", fitClass), plain("size", numberText(before.value_or(0))),
                       plain("longer", classLabelOf(row.code)), plain("guard", guardFor(fitClass))})
                : fitgenMessage(FitgenText::checkShadowedWithoutRows,
                                {plain("class", fitClass), plain("longer", classLabelOf(row.code)),
                                 plain("guard", guardFor(fitClass))});
        findings.push_back(findingAt(row, std::move(message)));
      }
    } else if (!reached) {
      const bool takenByOther = widest->code != fitClass;
      Message message =
          takenByOther ? fitgenMessage(FitgenText::checkTakenByLonger,
                                       {plain("class", fitClass),
                                        integer("row", static_cast<long long>(widest->line)),
                                        plain("longer", classLabelOf(widest->code)),
                                        plain("earlier", numberText(*before))})
          : widest->guard()
              ? fitgenMessage(FitgenText::checkAfterGuard,
                              {quoted("row", Text(widest->text)), plain("class", fitClass)})
              : fitgenMessage(FitgenText::checkOutOfOrder,
                              {plain("bound", numberText(*row.sizeBound)),
                               integer("row", static_cast<long long>(widest->line)),
                               plain("class", fitClass), plain("earlier", numberText(*before))});
      findings.push_back(findingAt(row, std::move(message)));
    } else if (row.usable()) {
      if (!row.numericDeviations) {
        if (std::optional<Failure> stop =
                lookupFailure(table, tableName, fitClass, *row.sizeBound)) {
          findings.push_back(
              findingAt(row, fitgenMessage(FitgenText::checkFilterStops), std::move(stop)));
        }
      }
      ++found.ranges;
      found.to = *row.sizeBound;
      found.guarded = false;
      lastRange = &row;
    } else if (row.guard()) {
      if (found.ranges == 0) {
        found.from = *row.sizeBound;
      } else {
        found.guarded = true;
      }
    } else {
      // The filter stops at this row: asked of its own lookup, in its words.
      const double diameter = row.sizeBound ? *row.sizeBound : diameterPast(before);
      if (std::optional<Failure> stop =
              lookupFailure(table, tableName, fitClass, std::max(diameter, 0.0))) {
        findings.push_back(
            findingAt(row, fitgenMessage(FitgenText::checkFilterStops), std::move(stop)));
      }
      if (!row.sizeBound) {
        // Every lookup that gets this far stops here: nothing behind it counts.
        return found;
      }
    }
    if (row.sizeBound && reached) {
      widest = &row;
    }
  }
  if (lastRange && !found.guarded) {
    findings.push_back(findingAt(
        *lastRange, fitgenMessage(FitgenText::checkNoGuard, {plain("class", classLabelOf(fitClass)),
                                                             plain("size", numberText(found.to)),
                                                             plain("guard", guardFor(fitClass))})));
  }
  return found;
}

// The first longer class of the table that begins with the code (H10 for
// H1): the class whose rows a code of guard rows only is there to keep from a
// lookup of the code.
std::optional<Text> longerClassOf(const Text& code, const TableCheck& check) {
  for (const CheckedClass& c : check.classes) {
    if (c.code.size() > code.size() && c.code.compare(0, code.size(), code) == 0 && c.ranges > 0) {
      return c.code;
    }
  }
  return std::nullopt;
}

}  // namespace

TableCheck checkFitTable(Text fileText, const SystemPath& tableName) {
  std::vector<Finding> findings;
  // The filter's reader, without its limit, so that every row is checked; a
  // table beyond the limit is what the filter's own reader reports.
  std::optional<FitRows> table{FitRows{std::make_unique<const Text>(std::move(fileText)), {}}};
  table->rows = readAllFields(*table->text, std::numeric_limits<std::size_t>::max(),
                              MessageId::tooManyFitRows);
  try {
    readFitTable(*table->text);
  } catch (const Failure& failure) {
    findings.push_back({0, {}, fitgenMessage(FitgenText::checkFilterStops), failure});
    if (failure.detail.id != MessageId::tooManyFitRows) {
      // A table saved as CSV or without its heading: its rows as read would
      // only bury the finding.
      TableCheck check;
      check.findings = std::move(findings);
      return check;
    }
  }
  std::vector<CheckedRow> rows;
  for (std::size_t i = 1; i < table->rows.size(); ++i) {
    rows.push_back(checkedRow(*table, i));
  }
  TableCheck check;
  check.rows = rows.size();
  for (const Text& fitClass : lookupClasses(rows)) {
    const bool ofTable = std::any_of(rows.begin(), rows.end(),
                                     [&](const CheckedRow& row) { return row.code == fitClass; });
    CheckedClass found = checkLookup(fitClass, rows, table, tableName, findings);
    if (ofTable) {
      check.classes.push_back(std::move(found));
    }
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.row < b.row; });
  check.findings = std::move(findings);
  return check;
}

Text checkReport(const TableCheck& check, const Text& tableName, Language language) {
  const auto line = [&](const Message& message) {
    return fromUtf8(messageText(message, language));
  };
  Text report = line(fitgenMessage(
                    FitgenText::checkSummary,
                    {plain("table", tableName), integer("rows", static_cast<long long>(check.rows)),
                     integer("classes", static_cast<long long>(check.classes.size()))})) +
                U"\n";
  for (const CheckedClass& c : check.classes) {
    const Text code =
        classLabelOf(c.code) == c.code ? c.code : c.code + U" (" + classLabelOf(c.code) + U")";
    const std::optional<Text> guarded = c.ranges == 0 ? longerClassOf(c.code, check) : std::nullopt;
    const Message sizes =
        guarded ? fitgenMessage(FitgenText::checkGuardOfLonger,
                                {plain("code", code), plain("longer", classLabelOf(*guarded))})
        : c.ranges == 0
            ? fitgenMessage(FitgenText::checkClassWithoutDeviations, {plain("code", code)})
            : fitgenMessage(
                  FitgenText::checkClassSizes,
                  {plain("code", code), plain("from", numberText(c.from)),
                   plain("to", numberText(c.to)),
                   integer("ranges", static_cast<long long>(c.ranges)),
                   plain("guard",
                         c.guarded ? line(fitgenMessage(FitgenText::checkClassGuarded)) : Text())});
    report += U"  " + line(sizes) + U"\n";
  }
  if (check.findings.empty()) {
    return report + line(fitgenMessage(FitgenText::checkClean)) + U"\n";
  }
  report += line(fitgenMessage(FitgenText::checkFindings)) + U"\n";
  for (const Finding& finding : check.findings) {
    const Message what =
        finding.stop
            ? fitgenMessage(FitgenText::checkFilterStops,
                            {plain("line", fromUtf8(failureLine(*finding.stop, language)))})
            : finding.message;
    const Message where =
        finding.row == 0
            ? fitgenMessage(FitgenText::checkWholeTable, {nested("finding", what)})
            : fitgenMessage(FitgenText::checkAtRow,
                            {integer("number", static_cast<long long>(finding.row)),
                             quoted("text", finding.rowText), nested("finding", what)});
    report += U"  " + line(where) + U"\n";
  }
  return report +
         line(fitgenMessage(FitgenText::checkFindingCount,
                            {integer("count", static_cast<long long>(check.findings.size()))})) +
         U"\n";
}

}  // namespace diadim::fitgen
