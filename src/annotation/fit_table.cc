#include "annotation/fit_table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "annotation/fit_table_format.h"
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

std::optional<FitSelection> selectFit(const FitRequest& request, const FitRows& table,
                                      NominalDiameter& diameter) {
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const std::u32string_view row = fitRow(table, i);
    if (!isRowOfClass(row, request.fitClass)) {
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
            {plain("class", request.fitClass), plain("diameter", toText(diameter.value())),
             nested("row", rowName(i, row))}},
           {MessageId::hintTableDoesNotCover});
    }
    return FitSelection{classLabelOf(fields[0]), fields[2], fields[3],
                        fields[2] == kSingleToleranceMark};
  }
  return std::nullopt;
}

}  // namespace diadim
