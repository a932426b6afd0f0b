#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "annotation/fit_table_format.h"
#include "csv_reading.h"

namespace diadim::fitgen {

// A nominal size range in millimetres: over < size <= upTo.
struct SizeRange {
  int over = 0;
  int upTo = 0;
};

inline bool operator==(const SizeRange& a, const SizeRange& b) {
  return a.over == b.over && a.upTo == b.upTo;
}

// One value per standard tolerance grade IT0 ... IT18 (index = grade); IT01 is
// not kept, no fit table code can name it.
using PerGrade = std::array<std::optional<Amount>, kHighestTableGrade + 1>;

// The fundamental deviation of one shaft letter (or j column: "j5j6", "j7",
// "j8") in every fine range; empty where the letter is not defined.
struct LetterColumn {
  bool upperTabulated = false;  // es (a ... h) rather than ei
  std::vector<std::optional<Amount>> values;
};

// The standard's building blocks. Fine ranges are the intermediate steps
// (0-3, 3-6, 6-10, 10-14, ..., 2800-3150) and follow each other without gap;
// each lies inside one main step, by which IT, delta and the J holes go.
struct StandardTables {
  std::vector<SizeRange> fineRanges;
  std::vector<SizeRange> mainSteps;
  std::vector<std::size_t> mainStepOf;  // per fine range
  std::vector<PerGrade> tolerances;     // per main step: IT
  std::vector<PerGrade> delta;          // per main step: delta for IT3 ... IT8
  std::vector<PerGrade> jUpper;         // per main step: ES of J6, J7, J8
  std::map<std::string, LetterColumn, std::less<>> shaftColumns;
};

// The tables read from the three CSV texts; a malformed table throws
// TableFault.
StandardTables readStandardTables(std::string_view itGrades, std::string_view shaftDeviations,
                                  std::string_view holeDelta);

// The built-in tables, read once.
const StandardTables& standardTables();

}  // namespace diadim::fitgen
