#include "annotation/fit_table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "annotation/diameter_label.h"
#include "platform/failure.h"
#include "values/checked_arithmetic.h"
#include "values/field_reader.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

// The short codes of the js and JS classes and the labels they show.
Text classLabelOf(const Text& code) {
  if (code.size() == 2 && code[0] >= U'5' && code[0] <= U'9' &&
      (code[1] == U'j' || code[1] == U'J')) {
    return (code[1] == U'j' ? Text(U"js") : Text(U"JS")) + code[0];
  }
  return code;
}

Message rowName(std::size_t index, const Text& row) {
  return {MessageId::fitTableRow, {integer("number", static_cast<long long>(index)), quoted("text", row)}};
}

// Field 1 of a row of the class, its size bound. The row's name for the
// failure is made only when the bound is missing or no number, as a lookup may
// pass a thousand rows.
double sizeBoundOf(const Fields& fields, std::size_t index, const Text& row) {
  if (fields.size() > 1) {
    if (const std::optional<double> bound = numberIn(fields[1])) {
      return *bound;
    }
  }
  const Message where = rowName(index, row);
  return toNumber(fieldAt(fields, 1LL, where), {MessageId::sizeBoundOf, {nested("row", where)}});
}

// Whether the row's key, its first two characters (or the whole row when it is
// shorter), is the fit class: leftChars(row, 2) == fitClass, without making
// the key for every row of the table.
bool hasClassKey(const Text& row, const Text& fitClass) {
  const std::size_t keyLength = std::min<std::size_t>(2, row.size());
  return fitClass.size() == keyLength && row.compare(0, keyLength, fitClass) == 0;
}

}  // namespace

FitRows readFitTable(const Text& fileText) {
  return {readAllFields(fileText, kMaxFitRows, MessageId::tooManyFitRows, 0)};
}

FitSelection selectFit(const RunParameters& p, const FitRows& table, const DrawingContext& c) {
  FitSelection selection;
  if (!fitClassGiven(p)) {
    return selection;
  }
  std::optional<double> diameter;
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const Text& row = table.rows[i];
    if (!hasClassKey(row, p.fitClass)) {
      continue;
    }
    const Fields fields = splitText(row, U"/");
    const double sizeBound = sizeBoundOf(fields, i, row);
    if (!diameter) {
      diameter = nominalDiameter(p, c);
    }
    if (!(*diameter <= sizeBound)) {
      continue;
    }
    if (fields.size() < 4) {
      fail(FailureKind::subscriptOutOfRange, MessageId::noDeviations,
           {plain("class", p.fitClass), plain("diameter", toText(*diameter)),
            nested("row", rowName(i, row))});
    }
    const Text& upper = fields[2];
    const Text& lower = fields[3];
    selection.classLabel = classLabelOf(fields[0]);
    if (upper == U" ") {
      selection.singleTolerance = 1;
    }
    const auto labelChars = static_cast<double>(charCount(selection.classLabel));
    selection.classLabelWidth =
        finite(((c.labelCharWidth / 2) * labelChars) + (c.labelCharGap * (labelChars - 1)),
               {MessageId::classLabelWidth});
    const auto widest = static_cast<double>(std::max(charCount(upper), charCount(lower)));
    const auto classChars = static_cast<double>(charCount(p.fitClass));
    selection.toleranceBlockWidth = finite(
        ((((c.toleranceCharWidth / 2) * classChars) + ((c.toleranceCharWidth / 2) * widest)) +
         selection.classLabelWidth) *
            c.drawingScale,
        {MessageId::deviationTextsWidth});
    selection.upperText = U"\"" + upper;
    selection.lowerText = U"\"" + lower;
    return selection;
  }
  return selection;
}

}  // namespace diadim
