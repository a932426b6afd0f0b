#include "tolerance_class.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace diadim::fitgen {
namespace {

TEST(ToleranceClass, ClassesAsUsersWriteThem) {
  const struct {
    const char* text;
    ToleranceClass parsed;
    const char* code;
  } cases[] = {
      {"h7", {"h", 7, false}, "h7"},   {"H7", {"h", 7, true}, "H7"},
      {"js6", {"js", 6, false}, "6j"}, {"JS7", {"js", 7, true}, "7J"},
      {"j6", {"j", 6, false}, "j6"},
  };
  for (const auto& c : cases) {
    const ToleranceClass parsed = parseClass(c.text);
    EXPECT_EQ(parsed, c.parsed) << c.text;
    EXPECT_EQ(tableCode(parsed), c.code) << c.text;
    EXPECT_EQ(className(parsed), c.text);
  }
}

TEST(ToleranceClass, RefusedWithAReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"i7", "unknown tolerance class"},
      {"Js7", "unknown tolerance class"},
      {"h", "unknown tolerance class"},
      {"7", "unknown tolerance class"},
      {"h7x", "unknown tolerance class"},
      {"", "unknown tolerance class"},
      {"h19", "unknown grade"},
      {"h07", "unknown grade"},
      {"H11", "only the grades 1 to 9"},
      {"h01", "only the grades 1 to 9"},
      {"h0", "only the grades 1 to 9"},
      {"za6", "longer than two characters"},
      {"CD7", "longer than two characters"},
      {"js4", "only for js5 to js9"},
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
  const auto every = everyStorableClass();
  EXPECT_EQ(every.size(), 2u * (21 * 9 + 5));
  std::vector<std::string> codes;
  for (const ToleranceClass& c : every) {
    codes.push_back(tableCode(c));
    EXPECT_EQ(codes.back().size(), 2u);
  }
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end());
  EXPECT_EQ(commonClasses().size(), 61u);
}

}  // namespace
}  // namespace diadim::fitgen
