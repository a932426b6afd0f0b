#include "limit_deviations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace diadim::fitgen {
namespace {

// The limits of a class at a nominal size, in micrometres.
std::optional<Limits> at(const std::string& name, double size) {
  const StandardTables& tables = standardTables();
  for (std::size_t fine = 0; fine < tables.fineRanges.size(); ++fine) {
    if (tables.fineRanges[fine].over < size && size <= tables.fineRanges[fine].upTo) {
      return limitDeviations(tables, parseClass(name), fine);
    }
  }
  return std::nullopt;
}

struct Published {
  const char* name;
  double size;   // mm, inside the range the value is published for
  double upper;  // um
  double lower;
};

void expectLimits(const Published& p) {
  const std::optional<Limits> limits = at(p.name, p.size);
  ASSERT_TRUE(limits) << p.name << " at " << p.size;
  EXPECT_EQ(limits->upper, static_cast<Amount>(p.upper * kMicrometre))
      << p.name << " at " << p.size;
  EXPECT_EQ(limits->lower, static_cast<Amount>(p.lower * kMicrometre))
      << p.name << " at " << p.size;
}

// Published ISO 286-2 values, one or more for each rule that combines the
// building blocks: holes A ... H mirrored, shafts on es and on ei, k, js,
// and the holes K, M, N, P ... with delta.
TEST(LimitDeviations, PublishedValues) {
  const Published published[] = {
      {"H7", 25, 21, 0},    {"h6", 25, 0, -13}, {"g6", 25, -7, -20},    {"f7", 25, -20, -41},
      {"k6", 25, 15, 2},    {"m6", 25, 21, 8},  {"n6", 25, 28, 15},     {"p6", 25, 35, 22},
      {"s6", 20, 48, 35},   {"u6", 27, 61, 48}, {"js6", 25, 6.5, -6.5}, {"js7", 25, 10.5, -10.5},
      {"K7", 25, 6, -15},   {"M7", 25, 0, -21}, {"N7", 25, -7, -28},    {"P7", 25, -14, -35},
      {"S7", 20, -27, -48}, {"H7", 2, 10, 0},   {"h9", 450, 0, -155},   {"k6", 8, 10, 1},
      {"K7", 8, 5, -10},    {"M7", 8, 0, -15},  {"D9", 8, 76, 40},
  };
  for (const Published& p : published) {
    expectLimits(p);
  }
}

// The places where generators go wrong: k outside IT4 ... IT7, delta (only
// up to IT8 for K, M, N, up to IT7 for P ..., none up to 3 mm, the hole's own
// grade), the M6 exception, N above IT8, the intermediate steps of r and s,
// and above 500 mm where delta ends and k is 0.
TEST(LimitDeviations, RulesWhereGeneratorsGoWrong) {
  const Published cases[] = {
      {"k8", 25, 33, 0},      {"k3", 25, 4, 0},       {"K8", 5, 5, -13},    {"K7", 2, 0, -10},
      {"M6", 60, -5, -24},    {"M6", 300, -9, -41},   {"M6", 240, -8, -37}, {"M6", 320, -10, -46},
      {"N7", 2, -4, -14},     {"N9", 20, 0, -52},     {"N9", 2, -4, -29},   {"P9", 20, -22, -74},
      {"R8", 25, -28, -61},   {"R7", 60, -30, -60},   {"R7", 70, -32, -62}, {"s6", 60, 72, 53},
      {"s6", 70, 78, 59},     {"JS9", 8, 18, -18},    {"J7", 25, 12, -9},   {"j6", 25, 9, -4},
      {"j8", 2, 8, -6},       {"T7", 27, -33, -54},   {"K7", 600, 0, -70},  {"M7", 600, -26, -96},
      {"N7", 600, -44, -114}, {"P7", 600, -78, -148}, {"k6", 600, 44, 0},   {"js6", 600, 22, -22},
  };
  for (const Published& p : cases) {
    expectLimits(p);
  }
}

TEST(LimitDeviations, NoValueWhereTheStandardDefinesNone) {
  for (const auto& [name, size] :
       std::initializer_list<std::pair<const char*, double>>{{"t6", 24},
                                                             {"T7", 20},
                                                             {"v6", 14},
                                                             {"V7", 12},
                                                             {"y6", 18},
                                                             {"Y7", 16},
                                                             {"j8", 5},
                                                             {"K9", 5},
                                                             {"K2", 25},
                                                             {"P2", 25},
                                                             {"J6", 600},
                                                             {"j6", 600},
                                                             {"a9", 600},
                                                             {"c9", 600},
                                                             {"x6", 600},
                                                             {"K9", 600}}) {
    EXPECT_FALSE(at(name, size)) << name << " at " << size;
  }
}

TEST(LimitDeviations, ClassesNotUsedUpTo1Millimetre) {
  for (const char* name : {"a9", "A9", "b9", "B5", "N9"}) {
    EXPECT_EQ(notUsedUpTo(parseClass(name)), 1) << name;
  }
  for (const char* name : {"c9", "N8", "n9", "h7"}) {
    EXPECT_EQ(notUsedUpTo(parseClass(name)), 0) << name;
  }
}

}  // namespace
}  // namespace diadim::fitgen
