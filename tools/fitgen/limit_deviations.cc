#include "limit_deviations.h"

namespace diadim::fitgen {

namespace {

// From this size up there is no delta, k is 0 and fewer letters exist.
constexpr int kLargeSizes = 500;

// The grades IT14 to IT18 are not used up to 1 mm.
constexpr int kLowestCoarseGradeFromOneMillimetre = 14;

const LetterColumn* columnOf(const StandardTables& tables, std::string_view name) {
  const auto found = tables.shaftColumns.find(name);
  return found == tables.shaftColumns.end() ? nullptr : &found->second;
}

// The j shafts have one column per grade, j5 and j6 sharing theirs.
std::string_view shaftColumnName(const ToleranceClass& c) {
  if (c.letter != "j") {
    return c.letter;
  }
  switch (c.grade) {
    case 5:
    case 6:
      return "j5j6";
    case 7:
      return "j7";
    case 8:
      return "j8";
    default:
      return "";
  }
}

Limits fromUpper(Amount upper, Amount tolerance) {
  return {upper, upper - tolerance, false};
}

Limits fromLower(Amount lower, Amount tolerance) {
  return {lower + tolerance, lower, false};
}

// ES of the holes K ... ZC, which mirror the shaft's ei: up to IT8 for K, M,
// N and up to IT7 for P ... ZC with delta added, so that a hole of grade n on
// a shaft of grade n-1 fits as the shaft of grade n in the hole of grade n-1.
std::optional<Amount> upperOfMirroredHole(const StandardTables& tables, const ToleranceClass& c,
                                          std::size_t fine, Amount shaftLower) {
  const SizeRange range = tables.fineRanges[fine];
  const bool kmn = c.letter == "k" || c.letter == "m" || c.letter == "n";
  if (range.over >= kLargeSizes) {
    if (c.letter == "k") {
      return c.grade <= 8 ? std::optional<Amount>(0) : std::nullopt;
    }
    return -shaftLower;
  }
  if (c.grade <= (kmn ? 8 : 7)) {
    const auto delta = tables.delta[tables.mainStepOf[fine]][static_cast<std::size_t>(c.grade)];
    if (!delta) {
      return std::nullopt;
    }
    if (c.letter == "m" && c.grade == 6 && range.over >= 250 && range.upTo <= 315) {
      return -9 * kMicrometre;  // the standard's exception to the delta rule
    }
    return -shaftLower + *delta;
  }
  if (c.letter == "k") {
    return range.upTo <= 3 ? std::optional<Amount>(0) : std::nullopt;
  }
  if (c.letter == "n") {
    return range.upTo <= 3 ? -shaftLower : 0;
  }
  return -shaftLower;
}

}  // namespace

std::optional<Limits> limitDeviations(const StandardTables& tables,
                                      const ToleranceClass& toleranceClass, std::size_t fine) {
  const std::size_t step = tables.mainStepOf[fine];
  const auto grade = static_cast<std::size_t>(toleranceClass.grade);
  const std::optional<Amount> tolerance = tables.tolerances[step][grade];
  if (!tolerance) {
    return std::nullopt;
  }
  if (toleranceClass.letter == "js") {
    return Limits{*tolerance / 2, -*tolerance / 2, true};
  }
  if (toleranceClass.hole && toleranceClass.letter == "j") {
    const std::optional<Amount> upper = tables.jUpper[step][grade];
    return upper ? std::optional<Limits>(fromUpper(*upper, *tolerance)) : std::nullopt;
  }

  const LetterColumn* column = columnOf(
      tables, toleranceClass.hole ? toleranceClass.letter : shaftColumnName(toleranceClass));
  if (column == nullptr || !column->values[fine]) {
    return std::nullopt;
  }
  const Amount fundamental = *column->values[fine];
  if (!toleranceClass.hole) {
    if (column->upperTabulated) {
      return fromUpper(fundamental, *tolerance);
    }
    // k has its tabulated ei only for IT4 ... IT7; other grades sit on the zero line.
    const bool kOnZeroLine =
        toleranceClass.letter == "k" && (toleranceClass.grade < 4 || toleranceClass.grade > 7);
    return fromLower(kOnZeroLine ? 0 : fundamental, *tolerance);
  }
  if (column->upperTabulated) {
    return fromLower(-fundamental, *tolerance);
  }
  const std::optional<Amount> upper =
      upperOfMirroredHole(tables, toleranceClass, fine, fundamental);
  return upper ? std::optional<Limits>(fromUpper(*upper, *tolerance)) : std::nullopt;
}

int notUsedUpTo(const ToleranceClass& toleranceClass) {
  if (toleranceClass.letter == "a" || toleranceClass.letter == "b" ||
      (toleranceClass.hole && toleranceClass.letter == "n" && toleranceClass.grade > 8) ||
      toleranceClass.grade >= kLowestCoarseGradeFromOneMillimetre) {
    return 1;
  }
  return 0;
}

}  // namespace diadim::fitgen
