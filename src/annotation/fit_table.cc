#include "annotation/fit_table.h"

#include <string>
#include <utility>
#include <variant>

#include "annotation/fit_table_format.h"
#include "annotation/numeric_tolerance.h"
#include "base/failure.h"
#include "values/field_reader.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

constexpr std::u32string_view kSeparator(&kFitFieldSeparator, 1);

Message rowName(std::size_t index, std::u32string_view row) {
  return {MessageId::fitTableRow,
          {integer("number", static_cast<long long>(index)), quoted("text", Text(row))}};
}

// Whether the row is of the fit class. A class of one or two characters is
// the row's first two characters (or the whole row when it is shorter), so
// that h7 also finds a row h7x. A longer class is the row's class label, field
// 0 after the js shorthand, as a whole: H10 finds neither H1 nor H100 rows,
// js6 finds 6j rows.
bool isOfClass(std::u32string_view row, const Text& fitClass) {
  if (fitClass.size() <= 2) {
    return leftChars(row, 2) == fitClass;
  }
  const Fields code = splitText(row, kSeparator, 1);
  return !code.empty() && classLabelOf(code[0]) == fitClass;
}

}  // namespace

FitTable::FitTable(Text fileText)
    : text_(std::move(fileText)),
      rows_(readAllFields(text_, kMaxFitTableRows, MessageId::tooManyFitRows, 0)) {}

namespace {

// The row of one class, selected as described at selectFit.
std::optional<FitSelection> selectRow(const Text& fitClass, const FitTable& table,
                                      NominalDiameter& diameter) {
  const std::vector<std::u32string_view>& rows = table.rows();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::u32string_view row = rows[i];
    if (!isOfClass(row, fitClass)) {
      continue;
    }
    // The code, the size bound and the two deviation texts; the fields behind
    // them are never made.
    const Fields fields = splitText(row, kSeparator, 4);
    const auto where = [&] { return rowName(i, row); };
    const double sizeBound = toNumber(fieldAt(fields, 1LL, where), [&] {
      return Message{MessageId::sizeBoundOf, {nested("row", where())}};
    });
    if (!(diameter.value() <= sizeBound)) {
      continue;
    }
    if (fields.size() < 4) {
      fail(FailureKind::subscriptOutOfRange,
           {MessageId::noDeviations,
            {plain("class", fitClass), plain("diameter", toText(diameter.value())),
             nested("row", where())}},
           {MessageId::hintTableDoesNotCover});
    }
    return FitSelection{classLabelOf(fields[0]), Text(fields[2]), Text(fields[3]),
                        fields[2] == kSingleToleranceMark};
  }
  return std::nullopt;
}

// H7/g6: the labels of both rows, the js shorthand spelled out (H7/js6 for
// H7/6j); their deviations are not shown.
std::optional<FitSelection> selectCombinedFit(const CombinedFitForm& form, const FitTable& table,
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
                                      const std::optional<FitTable>& table,
                                      NominalDiameter& diameter) {
  struct Select {
    const FitRequest& request;
    const std::optional<FitTable>& table;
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
