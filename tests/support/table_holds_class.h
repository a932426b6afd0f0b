#pragma once

#include <optional>

#include "annotation/diameter_label.h"
#include "annotation/fit_table.h"
#include "annotation/fit_table_format.h"
#include "base/failure.h"
#include "platform/system_path.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim::testing {

// Whether some diameter selects a row of the class with deviations: a table
// where the class can be found. The lookup is asked at the size bound of each
// row of the class, which is where the row it selects changes; a row whose
// size bound is no number stops every lookup that reaches it.
inline bool tableHoldsClass(const std::optional<FitRows>& table, const Text& fitClass) {
  for (std::size_t i = 1; i < table->rows.size(); ++i) {
    if (!isRowOfClass(table->rows[i], fitClass)) {
      continue;
    }
    const Fields fields = splitText(table->rows[i], U"/", 3);
    const std::optional<double> bound = fields.size() > 1 ? numberIn(fields[1]) : std::nullopt;
    if (!bound) {
      return false;
    }
    RunParameters parameters;
    parameters.labelDecimals = 15;
    DrawingContext circle;
    circle.circleRadius = *bound / 2;
    NominalDiameter diameter(parameters, circle);
    try {
      selectFit({fitClass, toleranceFormOf(fitClass), {encodeArgument(U"fits.txt")}}, table,
                diameter);
      return true;
    } catch (const Failure&) {
    }
  }
  return false;
}

}  // namespace diadim::testing
