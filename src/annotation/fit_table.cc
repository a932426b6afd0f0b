#include "annotation/fit_table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "annotation/diameter_label.h"
#include "annotation/fit_table_format.h"
#include "annotation/numeric_tolerance.h"
#include "base/failure.h"
#include "values/checked_arithmetic.h"
#include "values/field_reader.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

Message rowName(std::size_t index, std::u32string_view row) {
  return {MessageId::fitTableRow,
          {integer("number", static_cast<long long>(index)), quoted("text", Text(row))}};
}

// The four fields a row of the table is read for (code, size bound, upper and
// lower deviation), or fewer where it has fewer; those behind are never made.
Fields fieldsOf(std::u32string_view row) {
  return leadingFields(row, Text(1, kFitFieldSeparator), 4);
}

// Field 1 of a row of the class, its size bound, read where it lies in the
// row. Only when it is missing or no number is the row split, to fail as the
// split row's field 1 fails.
double sizeBoundOf(std::u32string_view row, std::size_t index) {
  const char32_t* const rowEnd = row.data() + row.size();
  const char32_t* first = row.data();
  while (first != rowEnd && *first != kFitFieldSeparator) {
    ++first;
  }
  if (first != rowEnd) {
    const char32_t* const start = first + 1;
    if (const std::optional<double> bound =
            numberBefore(std::u32string_view(start, static_cast<std::size_t>(rowEnd - start)),
                         kFitFieldSeparator)) {
      return *bound;
    }
  }
  const Message where = rowName(index, row);
  return toNumber(fieldAt(fieldsOf(row), 1LL, where),
                  Message{MessageId::sizeBoundOf, {nested("row", where)}});
}

// Whether the row belongs to the fit class, tested in place. A class of one or
// two characters is the row's key, its first two characters (or the whole row
// when it is shorter): leftChars(row, 2) == fitClass, so h7 also finds a row
// h7x. A longer class is the row's class label, field 0 after the js
// shorthand, as a whole: H10 finds H10 rows and neither H1 nor H100 rows, js6
// finds 6j rows.
bool hasClassKey(std::u32string_view row, const Text& fitClass) {
  if (fitClass.size() <= 2) {
    const std::size_t keyLength = std::min<std::size_t>(2, row.size());
    return fitClass.size() == keyLength && (keyLength == 0 || row[0] == fitClass[0]) &&
           (keyLength < 2 || row[1] == fitClass[1]);
  }
  return showsLabel(row.substr(0, row.find(kFitFieldSeparator)), fitClass);
}

}  // namespace

std::u32string_view fitRow(const FitRows& table, std::size_t index) {
  const FieldSpan row = table.rows[index];
  return {table.text.data() + row.start, row.length};
}

FitRows readFitTable(Text fileText) {
  std::vector<FieldSpan> rows =
      findAllFields(fileText, kMaxFitTableRows, MessageId::tooManyFitRows, 0);
  return {std::move(fileText), std::move(rows)};
}

namespace {

// The selected row's code and deviation texts.
struct SelectedRow {
  Text code;
  Text upper;
  Text lower;
};

// The row of the class selected at the diameter, which is computed when a row
// of the class is first met.
std::optional<SelectedRow> selectRow(const Text& fitClass, const FitRows& table,
                                     const RunParameters& p, const DrawingContext& c,
                                     std::optional<double>& diameter) {
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const std::u32string_view row = fitRow(table, i);
    if (!hasClassKey(row, fitClass)) {
      continue;
    }
    const double sizeBound = sizeBoundOf(row, i);
    if (!diameter) {
      diameter = nominalDiameter(p, c);
    }
    if (!(*diameter <= sizeBound)) {
      continue;
    }
    // Only the selected row is split into its fields.
    const Fields fields = fieldsOf(row);
    if (fields.size() < 4) {
      fail(FailureKind::subscriptOutOfRange, MessageId::noDeviations,
           {plain("class", fitClass), plain("diameter", toText(*diameter)),
            nested("row", rowName(i, row))});
    }
    return SelectedRow{fields[0], fields[2], fields[3]};
  }
  return std::nullopt;
}

double classLabelWidthOf(const Text& classLabel, const DrawingContext& c) {
  const auto labelChars = static_cast<double>(charCount(classLabel));
  return finite(((c.labelCharWidth / 2) * labelChars) + (c.labelCharGap * (labelChars - 1)),
                {MessageId::classLabelWidth});
}

FitSelection tableRowSelection(const SelectedRow& row, const Text& fitClass,
                               const DrawingContext& c) {
  FitSelection selection;
  selection.classLabel = classLabelOf(row.code);
  if (row.upper == kSingleToleranceMark) {
    selection.singleTolerance = 1;
  }
  selection.classLabelWidth = classLabelWidthOf(selection.classLabel, c);
  const auto widest = static_cast<double>(std::max(charCount(row.upper), charCount(row.lower)));
  const auto classChars = static_cast<double>(charCount(fitClass));
  selection.toleranceBlockWidth =
      finite(((((c.toleranceCharWidth / 2) * classChars) + ((c.toleranceCharWidth / 2) * widest)) +
              selection.classLabelWidth) *
                 c.drawingScale,
             {MessageId::deviationTextsWidth});
  selection.upperText = U"\"" + row.upper;
  selection.lowerText = U"\"" + row.lower;
  return selection;
}

// The deviation texts stand where a row's would, with no class label before
// them; the shelf reaches their end, 0.5 behind the label.
FitSelection typedDeviationsSelection(const TypedDeviations& deviations, const DrawingContext& c) {
  FitSelection selection;
  selection.kind = FitKind::typedDeviations;
  if (deviations.upper == kSingleToleranceMark) {
    selection.singleTolerance = 1;
  }
  const auto widest =
      static_cast<double>(std::max(charCount(deviations.upper), charCount(deviations.lower)));
  selection.toleranceBlockWidth =
      finite((((c.toleranceCharWidth / 2) * widest) + 0.5) * c.drawingScale,
             {MessageId::deviationTextsWidth});
  selection.upperText = U"\"" + deviations.upper;
  selection.lowerText = U"\"" + deviations.lower;
  return selection;
}

// H7/g6: each class looked up as it would be alone; the label shows both,
// with the js shorthand spelled out, and no deviations.
FitSelection combinedFitSelection(const CombinedFitForm& form, const RunParameters& p,
                                  const FitRows& table, const DrawingContext& c) {
  FitSelection selection;
  selection.kind = FitKind::combinedFit;
  std::optional<double> diameter;
  const std::optional<SelectedRow> first = selectRow(form.first, table, p, c, diameter);
  const std::optional<SelectedRow> second = selectRow(form.second, table, p, c, diameter);
  if (!first || !second) {
    return {};
  }
  selection.classLabel = classLabelOf(first->code) + U"/" + classLabelOf(second->code);
  selection.classLabelWidth = classLabelWidthOf(selection.classLabel, c);
  const auto tokenChars = static_cast<double>(charCount(p.fitClass));
  selection.toleranceBlockWidth = finite(
      (((c.toleranceCharWidth / 2) * tokenChars) + selection.classLabelWidth) * c.drawingScale,
      {MessageId::deviationTextsWidth});
  return selection;
}

}  // namespace

FitSelection selectFit(const RunParameters& p, const FitRows& table, const DrawingContext& c) {
  if (!p.toleranceForm) {
    return {};
  }
  struct Select {
    const RunParameters& p;
    const FitRows& table;
    const DrawingContext& c;
    FitSelection operator()(const ClassForm& form) const {
      std::optional<double> diameter;
      const std::optional<SelectedRow> row = selectRow(form.fitClass, table, p, c, diameter);
      return row ? tableRowSelection(*row, form.fitClass, c) : FitSelection{};
    }
    FitSelection operator()(const CombinedFitForm& form) const {
      return combinedFitSelection(form, p, table, c);
    }
    FitSelection operator()(const TwoSidedToleranceForm& form) const {
      return typedDeviationsSelection(typedDeviations(form), c);
    }
    FitSelection operator()(const SymmetricToleranceForm& form) const {
      return typedDeviationsSelection(typedDeviations(form, p.fitClass), c);
    }
    FitSelection operator()(const InvalidToleranceForm& form) const {
      failInvalidForm(form, p.fitClass);
    }
  };
  return std::visit(Select{p, table, c}, *p.toleranceForm);
}

}  // namespace diadim
