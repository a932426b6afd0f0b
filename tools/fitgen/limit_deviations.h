#pragma once

#include <cstddef>
#include <optional>

#include "standard_tables.h"
#include "tolerance_class.h"

namespace diadim::fitgen {

// The two limit deviations of a class (es and ei of a shaft, ES and EI of a
// hole). The js classes are symmetric: upper = +IT/2, lower = -IT/2.
struct Limits {
  Amount upper = 0;
  Amount lower = 0;
  bool symmetric = false;
};

inline bool operator==(const Limits& a, const Limits& b) {
  return a.upper == b.upper && a.lower == b.lower && a.symmetric == b.symmetric;
}

// The limits of the class in the fine size range with that index, combined
// from IT, the shaft's fundamental deviation, delta and the J holes' table by
// the rules of the standard; none where the standard gives the class no value
// in that range (t below 24 mm, j8 above 3 mm, K9 above 3 mm, ...).
std::optional<Limits> limitDeviations(const StandardTables& tables,
                                      const ToleranceClass& toleranceClass, std::size_t fineRange);

// The size up to which a class is not used although its first range starts at
// 0: 1 mm for a and b (A and B), for N above IT8 and for the grades IT14 to
// IT18, otherwise 0.
int notUsedUpTo(const ToleranceClass& toleranceClass);

}  // namespace diadim::fitgen
