#pragma once

#include <string>
#include <vector>

#include "base/text.h"
#include "class_rows.h"

namespace diadim::fitgen {

// A deviation in millimetres as a fit table shows it: "+0.021", "-0.0065",
// "0" for zero, with the given number of decimals.
std::string deviationText(Amount value, int decimals);

// The decimals that show both deviations of a row exactly: 3 for whole
// micrometres, 4 where a half (or a tenth) of a micrometre occurs.
int decimalsFor(Amount upper, Amount lower);

// "code/sizeBound/upper/lower"; a js row "6j/30/ /±0.0065" (its upper text one
// blank); a guard "t6/24".
Text rowText(const FitRow& row);

// The whole fit table: a header row, then the rows, every line ended by CR LF.
Text fitTableText(const std::vector<FitRow>& rows);

// The table in the code page diadim reads.
std::string fitTableBytes(const std::vector<FitRow>& rows);

}  // namespace diadim::fitgen
