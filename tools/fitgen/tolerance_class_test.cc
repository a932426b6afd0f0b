/*
 * Checks that a class name survives parsing and writing, that each refusal gives the fitting
 * reason, and that the class sets have their expected sizes and no shared codes.
 */
#include "tolerance_class.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace diadim::fitgen {
namespace {

TEST(ToleranceClass, ClassesAsUsersWriteThem) {
  // The js rows lie on both sides of the short codes: js6 and JS7 have one, js3 and js10 keep
  // their names.
  const struct {
    const char* text;
    ToleranceClass parsed;
    const char* code;
  } cases[] = {
      {"h7", {"h", 7, false}, "h7"},       {"H7", {"h", 7, true}, "H7"},
      {"js6", {"js", 6, false}, "6j"},     {"JS7", {"js", 7, true}, "7J"},
      {"j6", {"j", 6, false}, "j6"},       {"H11", {"h", 11, true}, "H11"},
      {"js10", {"js", 10, false}, "js10"}, {"JS13", {"js", 13, true}, "JS13"},
      {"js3", {"js", 3, false}, "js3"},    {"za6", {"za", 6, false}, "za6"},
      {"CD7", {"cd", 7, true}, "CD7"},     {"h18", {"h", 18, false}, "h18"},
      {"a1", {"a", 1, false}, "a1"},
  };
  for (const auto& c : cases) {
    const ToleranceClass parsed = parseClass(c.text);
    EXPECT_EQ(parsed, c.parsed) << c.text;
    EXPECT_EQ(tableCode(parsed), c.code) << c.text;
    // Holds because a class has just one accepted spelling; "h07" is refused, not read as h7.
    EXPECT_EQ(className(parsed), c.text);
  }
}

TEST(ToleranceClass, RefusedWithAReason) {
  // "the grades 1 to 18" does not occur in the unknown grade message, which has "01, 0 and" in
  // between, so it singles out the last refusal.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"i7", "unknown tolerance class"},  {"Js7", "unknown tolerance class"},
      {"h", "unknown tolerance class"},   {"7", "unknown tolerance class"},
      {"h7x", "unknown tolerance class"}, {"", "unknown tolerance class"},
      {"h19", "unknown grade"},           {"h07", "unknown grade"},
      {"H100", "unknown grade"},          {"h01", "the grades 1 to 18"},
      {"h0", "the grades 1 to 18"},       {"zd7", "unknown tolerance class"},
  };
  for (const auto& c : cases) {
    try {
      parseClass(c.text);
      ADD_FAILURE() << c.text << " accepted";
    } catch (const ClassError& error) {
      EXPECT_NE(error.message.find(c.reason), std::string::npos) << c.text << ": " << error.message;
    }
  }
}

TEST(ToleranceClass, SetsHoldDistinctCodes) {
  const auto every = everyClass();
  // Holes and shafts, 28 letters, 18 grades: 1008 classes.
  EXPECT_EQ(every.size(), 2u * 28 * 18);
  std::vector<std::string> codes;
  codes.reserve(every.size());
  for (const ToleranceClass& c : every) {
    codes.push_back(tableCode(c));
  }
  // unique finds only neighbouring duplicates, hence the sort. Two classes with one code could not
  // be told apart in a table.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end());
  EXPECT_EQ(commonClasses().size(), 61u);
  EXPECT_EQ(coarseClasses().size(), 30u);
}

}  // namespace
}  // namespace diadim::fitgen
