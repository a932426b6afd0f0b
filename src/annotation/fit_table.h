#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "input/exchange_reader.h"
#include "input/run_parameters.h"
#include "values/field_reader.h"

namespace diadim {

// The fit table file, decoded once, and the places of its rows in that text:
// a lookup reads the rows where they lie, and no row is copied. Row 0, the
// first of the file, is never examined.
struct FitRows {
  Text text;
  std::vector<FieldSpan> rows;
};

// The text of row `index`.
std::u32string_view fitRow(const FitRows& table, std::size_t index);

// What a fit draws: a row's class label and deviations; deviations typed on
// the command line, without a class label; or the fit of two classes, their
// labels without deviations.
enum class FitKind { tableRow, typedDeviations, combinedFit };

struct FitSelection {
  FitKind kind = FitKind::tableRow;
  Text classLabel;                   // field 0, with js5 for 5j and so on
  Text upperText;                    // a double quote and field 2
  Text lowerText;                    // a double quote and field 3
  std::int16_t singleTolerance = 0;  // 1 when field 2 is exactly one blank
  double classLabelWidth = 0;        // paper units
  double toleranceBlockWidth = 0;    // drawing units: class label and deviations
};

// Every field of the decoded file is one row; more than 1001 fail with
// "subscript out of range".
FitRows readFitTable(Text fileText);

// The first row after row 0 of the fit class whose size bound holds the
// nominal diameter, as the label shows it. A row is of a class of one or two
// characters when it starts with them, of a longer class when its class label
// is that class (H10, js10, and js6 for 6j). No such row, or no fit class: an
// empty selection. A combined fit, H7/g6, selects a row of each class and
// shows both labels; deviations typed on the command line are judged here
// and shown as typed.
FitSelection selectFit(const RunParameters& parameters, const FitRows& table,
                       const DrawingContext& context);

}  // namespace diadim
