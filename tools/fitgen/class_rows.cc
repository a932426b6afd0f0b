/*
 * Turns a tolerance class's limits for each fine size range into fit table rows. The ranges become
 * segments, neighbours with equal limits are merged, and a row without limits closes the table.
 * The ranges must be in ascending order, as the early break and the largest size rely on it.
 */
#include "class_rows.h"

namespace diadim::fitgen {

namespace {

struct Segment {
  int over = 0;
  int upTo = 0;
  std::optional<Limits> limits;
};

std::vector<Segment> segmentsUpTo(const StandardTables& tables, const ToleranceClass& c,
                                  double maxSize) {
  std::vector<Segment> segments;
  for (std::size_t fine = 0; fine < tables.fineRanges.size(); ++fine) {
    const SizeRange range = tables.fineRanges[fine];
    // A range that starts below maxSize is kept whole, even if it ends above it.
    if (range.over >= maxSize) {
      break;
    }
    segments.push_back({range.over, range.upTo, limitDeviations(tables, c, fine)});
  }
  const int unused = notUsedUpTo(c);
  // With unused 1 and a first range of 0 to 3, this gives 0 to 1 without limits and 1 to 3 with
  // them.
  if (unused > 0 && !segments.empty() && segments.front().over < unused &&
      segments.front().upTo > unused && segments.front().limits) {
    segments.front().over = unused;
    segments.insert(segments.begin(), Segment{0, unused, std::nullopt});
  }
  return segments;
}

}  // namespace

std::vector<FitRow> classRows(const StandardTables& tables, const ToleranceClass& toleranceClass,
                              double maxSize) {
  std::vector<Segment> merged;
  for (const Segment& segment : segmentsUpTo(tables, toleranceClass, maxSize)) {
    // Two empty limits compare equal too, so undefined neighbours also become one segment.
    if (!merged.empty() && merged.back().limits == segment.limits) {
      merged.back().upTo = segment.upTo;
    } else {
      merged.push_back(segment);
    }
  }
  // Undefined segments before or between defined ones stay, as rows without limits.
  while (!merged.empty() && !merged.back().limits) {
    merged.pop_back();  // the closing guard covers these sizes
  }
  std::vector<FitRow> rows;
  // A class with no limits at all gets no rows, not even the closing one.
  if (merged.empty()) {
    return rows;
  }
  const std::string code = tableCode(toleranceClass);
  for (const Segment& segment : merged) {
    rows.push_back({code, static_cast<double>(segment.upTo), segment.limits});
  }
  rows.push_back({code, kBeyondEverySize, std::nullopt});
  return rows;
}

std::optional<int> firstDefinedSize(const StandardTables& tables,
                                    const ToleranceClass& toleranceClass) {
  for (const Segment& segment : segmentsUpTo(tables, toleranceClass, largestSize(tables))) {
    if (segment.limits) {
      // This is the segment's lower bound, so a split first range gives the unused size, not 0.
      return segment.over;
    }
  }
  return std::nullopt;
}

int largestSize(const StandardTables& tables) {
  return tables.fineRanges.empty() ? 0 : tables.fineRanges.back().upTo;
}

}  // namespace diadim::fitgen
