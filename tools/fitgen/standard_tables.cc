/*
 * Builds one StandardTables from three CSV texts. The main steps are read first, because each fine
 * range is then assigned to the step that contains it and each hole line is matched to a step by
 * its exact limits. The vectors run in parallel: an index into fineRanges or mainSteps also
 * selects the entries kept per fine range or per main step. Ranges that do not fit together end in
 * a TableFault. The built-in texts are parsed once and shared by const reference.
 */
#include "standard_tables.h"

#include <algorithm>
#include <set>
#include <utility>

#include "standard_csv.h"

namespace diadim::fitgen {

namespace {

SizeRange rangeOf(const std::vector<std::string>& record) {
  if (record.size() < 2) {
    throw TableFault("a table line without its size range");
  }
  return {parseMillimetres(record[0]), parseMillimetres(record[1])};
}

// Both limits must match exactly; a range that merely lies inside a listed one is refused.
std::size_t indexOf(const std::vector<SizeRange>& ranges, SizeRange range) {
  const auto found = std::find(ranges.begin(), ranges.end(), range);
  if (found == ranges.end()) {
    throw TableFault("a size range that is no step of the standard: " + std::to_string(range.over) +
                     "-" + std::to_string(range.upTo));
  }
  return static_cast<std::size_t>(found - ranges.begin());
}

// The grade a column header names: "IT7" is 7, "delta_IT7" is 7, "J7_ES" is 7;
// IT01 has none.
std::optional<int> gradeInHeader(std::string_view name) {
  const std::size_t at = name.find_first_of("0123456789");
  // "IT01" is caught here by its leading "01", while "IT0" goes on and gives grade 0.
  if (at == std::string_view::npos || name.substr(at).rfind("01", 0) == 0) {
    return std::nullopt;
  }
  std::size_t end = at;
  int grade = 0;
  while (end < name.size() && name[end] >= '0' && name[end] <= '9') {
    grade = grade * 10 + (name[end] - '0');
    ++end;
  }
  // Keeps the result a valid index into PerGrade, whose last index is kHighestTableGrade; a column
  // of a higher grade is skipped.
  if (grade > kHighestTableGrade) {
    return std::nullopt;
  }
  return grade;
}

// Fills one value per grade from the columns whose header starts with prefix.
void readGradeColumns(const std::vector<std::string>& header,
                      const std::vector<std::string>& record, std::string_view prefix,
                      PerGrade& values) {
  // Columns 0 and 1 hold the size range. A record shorter than the header leaves its missing
  // grades unset.
  for (std::size_t column = 2; column < header.size() && column < record.size(); ++column) {
    // The prefix must stand at the very start, so "delta_IT7" is no "IT" column. An empty cell
    // stays nullopt, which keeps "not defined" apart from a deviation of zero.
    if (header[column].rfind(prefix, 0) != 0 || record[column].empty()) {
      continue;
    }
    if (const auto grade = gradeInHeader(header[column])) {
      values[static_cast<std::size_t>(*grade)] = parseAmount(record[column]);
    }
  }
}

}  // namespace

StandardTables readStandardTables(std::string_view itGrades, std::string_view shaftDeviations,
                                  std::string_view holeDelta) {
  StandardTables tables;

  const CsvText it = readCsv(itGrades);
  for (const auto& record : it.records) {
    tables.mainSteps.push_back(rangeOf(record));
    tables.tolerances.emplace_back();
    readGradeColumns(it.header, record, "IT", tables.tolerances.back());
  }

  const CsvText shafts = readCsv(shaftDeviations);
  // Many letters repeat the same range; the set keeps it once and sorts by lower limit, so the gap
  // check below need only look at the range before.
  std::set<std::pair<int, int>> limits;
  for (const auto& record : shafts.records) {
    if (record.size() != 5 || (record[3] != "es" && record[3] != "ei")) {
      throw TableFault("a shaft deviation line that is not letter,over,upto,es|ei,value");
    }
    limits.insert({parseMillimetres(record[1]), parseMillimetres(record[2])});
  }
  for (const auto& [over, upTo] : limits) {
    const SizeRange range{over, upTo};
    // 0-3 followed by 3-6 passes; 0-3 followed by 6-10 throws, and so does an overlap.
    if (!tables.fineRanges.empty() && tables.fineRanges.back().upTo != range.over) {
      throw TableFault("the fine size ranges leave a gap or overlap at " +
                       std::to_string(range.over));
    }
    tables.fineRanges.push_back(range);
    // A fine range 10-14 belongs to a main step 10-18; one that crosses a step's limit finds none
    // and throws.
    const auto step =
        std::find_if(tables.mainSteps.begin(), tables.mainSteps.end(),
                     [&](SizeRange m) { return m.over <= range.over && range.upTo <= m.upTo; });
    if (step == tables.mainSteps.end()) {
      throw TableFault("a fine size range outside every main step: " + std::to_string(range.over));
    }
    tables.mainStepOf.push_back(static_cast<std::size_t>(step - tables.mainSteps.begin()));
  }
  // A second pass over the same records, since a column's length and positions are known only when
  // fineRanges is complete. Ranges without a line for the letter stay empty.
  for (const auto& record : shafts.records) {
    LetterColumn& column = tables.shaftColumns[record[0]];
    column.upperTabulated = record[3] == "es";
    column.values.resize(tables.fineRanges.size());
    const SizeRange range{parseMillimetres(record[1]), parseMillimetres(record[2])};
    column.values[indexOf(tables.fineRanges, range)] = parseAmount(record[4]);
  }

  // Sized before reading, so that a main step without a hole line still has an entry, with no
  // values in it.
  tables.delta.resize(tables.mainSteps.size());
  tables.jUpper.resize(tables.mainSteps.size());
  const CsvText holes = readCsv(holeDelta);
  for (const auto& record : holes.records) {
    const std::size_t step = indexOf(tables.mainSteps, rangeOf(record));
    readGradeColumns(holes.header, record, "delta_IT", tables.delta[step]);
    readGradeColumns(holes.header, record, "J", tables.jUpper[step]);
  }
  return tables;
}

const StandardTables& standardTables() {
  // Initialised at the first call; should the reading throw, the next call tries again.
  static const StandardTables tables =
      readStandardTables(kItGradesCsv, kShaftDeviationsCsv, kHoleDeltaCsv);
  return tables;
}

}  // namespace diadim::fitgen
