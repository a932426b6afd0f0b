#include "annotation/fit_table.h"

#include <string>
#include <utility>

#include "annotation/fit_table_format.h"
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

std::optional<FitSelection> selectFit(const FitRequest& request, const FitTable& table,
                                      NominalDiameter& diameter) {
  const std::vector<std::u32string_view>& rows = table.rows();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::u32string_view row = rows[i];
    if (!isOfClass(row, request.fitClass)) {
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
            {plain("class", request.fitClass), plain("diameter", toText(diameter.value())),
             nested("row", where())}},
           {MessageId::hintTableDoesNotCover});
    }
    return FitSelection{classLabelOf(fields[0]), Text(fields[2]), Text(fields[3]),
                        fields[2] == kSingleToleranceMark};
  }
  return std::nullopt;
}

}  // namespace diadim
