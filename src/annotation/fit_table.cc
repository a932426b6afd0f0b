#include "annotation/fit_table.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "annotation/fit_table_format.h"
#include "annotation/numeric_tolerance.h"
#include "base/failure.h"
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

// The row of one class, selected as described at selectFit.
std::optional<FitSelection> selectRow(const Text& fitClass, const FitRows& table,
                                      NominalDiameter& diameter) {
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const std::u32string_view row = fitRow(table, i);
    if (!isRowOfClass(row, fitClass)) {
      continue;
    }
    const double sizeBound = sizeBoundOf(row, i);
    if (!(diameter.value() <= sizeBound)) {
      continue;
    }
    // Only the selected row is split into its fields.
    const Fields fields = fieldsOf(row);
    if (fields.size() < 4) {
      fail(FailureKind::subscriptOutOfRange,
           {MessageId::noDeviations,
            {plain("class", fitClass), plain("diameter", toText(diameter.value())),
             nested("row", rowName(i, row))}},
           {MessageId::hintTableDoesNotCover});
    }
    return FitSelection{classLabelOf(fields[0]), fields[2], fields[3],
                        fields[2] == kSingleToleranceMark};
  }
  return std::nullopt;
}

// H7/g6: the labels of both rows, the js shorthand spelled out (H7/js6 for
// H7/6j); their deviations are not shown.
std::optional<FitSelection> selectCombinedFit(const CombinedFitForm& form, const FitRows& table,
                                              NominalDiameter& diameter) {
  const std::optional<FitSelection> first = selectRow(form.first, table, diameter);
  if (!first) {
    return std::nullopt;
  }
  const std::optional<FitSelection> second = selectRow(form.second, table, diameter);
  if (!second) {
    return std::nullopt;
  }
  FitSelection fit;
  fit.classLabel = first->classLabel + kFitFieldSeparator + second->classLabel;
  fit.kind = FitKind::combinedFit;
  return fit;
}

FitSelection typedFit(const TypedDeviations& deviations) {
  FitSelection fit;
  fit.upperText = deviations.upper;
  fit.lowerText = deviations.lower;
  fit.singleTolerance = deviations.upper == kSingleToleranceMark;
  fit.kind = FitKind::typedDeviations;
  return fit;
}

}  // namespace

std::optional<FitSelection> selectFit(const FitRequest& request,
                                      const std::optional<FitRows>& table,
                                      NominalDiameter& diameter) {
  struct Select {
    const FitRequest& request;
    const std::optional<FitRows>& table;
    NominalDiameter& diameter;
    std::optional<FitSelection> operator()(const ClassForm& form) const {
      return selectRow(form.fitClass, table.value(), diameter);
    }
    std::optional<FitSelection> operator()(const CombinedFitForm& form) const {
      return selectCombinedFit(form, table.value(), diameter);
    }
    std::optional<FitSelection> operator()(const TwoSidedToleranceForm& form) const {
      return typedFit(typedDeviations(form));
    }
    std::optional<FitSelection> operator()(const SymmetricToleranceForm& form) const {
      return typedFit(typedDeviations(form, request.fitClass));
    }
    std::optional<FitSelection> operator()(const InvalidToleranceForm& form) const {
      failInvalidForm(form, request.fitClass);
    }
  };
  return std::visit(Select{request, table, diameter}, request.form);
}

}  // namespace diadim
