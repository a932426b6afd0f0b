#pragma once

#include <string_view>

namespace diadim::fitgen {

// The standard's tables as published, one CSV text each, built into the
// program from tools/fitgen/data (values in micrometres):
//   it-grades.csv: over_mm, upto_mm, IT01, IT0, IT1 ... IT18 per main step;
//   shaft-fundamental-deviations.csv: letter, over_mm, upto_mm, es or ei, value,
//     one line per fine size range where the letter is defined;
//   hole-delta-and-j.csv: over_mm, upto_mm, delta for IT3 ... IT8, J6/J7/J8 ES.
extern const std::string_view kItGradesCsv;
extern const std::string_view kShaftDeviationsCsv;
extern const std::string_view kHoleDeltaCsv;

}  // namespace diadim::fitgen
