#pragma once

#include <optional>
#include <string>
#include <vector>

#include "limit_deviations.h"
#include "standard_tables.h"
#include "tolerance_class.h"

namespace diadim::fitgen {

// One row of a fit table: the class code, the upper end of its size range and
// its limits. A row without limits is a guard: diadim stops with a message
// when a circle's diameter selects it, instead of showing another range's
// deviations or none at all.
struct FitRow {
  std::string code;
  double sizeBound = 0;
  std::optional<Limits> limits;
};

// The size bound of the guard that ends every class: larger than any diameter.
constexpr double kBeyondEverySize = 1e300;

// The rows of one class for every size up to maxSize mm, ascending: one row per
// run of adjacent fine ranges with equal limits, a guard for sizes below or
// between the ranges the standard defines (t6 up to 24 mm), and the guard
// that ends the class. Empty when the standard gives the class no value at any
// size up to maxSize.
std::vector<FitRow> classRows(const StandardTables& tables, const ToleranceClass& toleranceClass,
                              double maxSize);

// The lower end of the first size range where the class has limits; none
// when the standard does not define the class at all.
std::optional<int> firstDefinedSize(const StandardTables& tables,
                                    const ToleranceClass& toleranceClass);

// The upper end of the standard's largest size range (3150 mm).
int largestSize(const StandardTables& tables);

}  // namespace diadim::fitgen
