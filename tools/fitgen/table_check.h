#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/failure.h"
#include "base/message.h"
#include "base/text.h"
#include "platform/system_path.h"

namespace diadim::fitgen {

// One code of a checked table and the sizes its rows cover.
struct CheckedClass {
  Text code;               // field 0 as the table holds it (6j)
  std::size_t ranges = 0;  // rows with deviations
  double from = 0;         // mm: below it the class has none (a leading guard row, T7/24)
  double to = 0;           // mm: the largest size bound of a row with deviations
  bool guarded = false;    // the class's last row is a guard row
};

// What makes a lookup go other than the rows say, at the line `row` (as an
// editor counts it, the heading line 1); `row` is 0 for the whole
// table; `stop` is how diadim itself fails there, in its own words.
struct Finding {
  std::size_t row = 0;
  Text rowText;
  Message message;
  std::optional<Failure> stop;
};

struct TableCheck {
  std::size_t rows = 0;  // after the heading
  std::vector<CheckedClass> classes;
  std::vector<Finding> findings;  // in the order of the rows
};

// Checks a decoded fit table as diadim reads it: its rows cut by the filter's
// field reader, each code's rows in the order the lookup scans them, and every
// row the lookup stops at asked of the lookup itself, which names the table
// as tableName.
TableCheck checkFitTable(Text fileText, const SystemPath& tableName = {});

// The check as the user reads it: the table's classes with their sizes, then
// the findings, each with its row, or that there are none.
Text checkReport(const TableCheck& check, const Text& tableName, Language language);

}  // namespace diadim::fitgen
