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

// Published ISO 286-2 values of the grades 10 to 18, the two-letter letters and
// js below grade 5, at several sizes each.
TEST(LimitDeviations, PublishedValuesOfTheCoarseAndTheRareClasses) {
  const Published published[] = {
      {"H10", 25, 84, 0},         {"D10", 25, 149, 65},     {"C10", 25, 194, 110},
      {"B10", 25, 244, 160},      {"c11", 25, -110, -240},  {"H11", 25, 130, 0},
      {"h12", 25, 0, -210},       {"d10", 25, -65, -149},   {"A11", 2, 330, 270},
      {"A11", 35, 470, 310},      {"a11", 35, -310, -470},  {"b11", 60, -190, -380},
      {"B11", 130, 510, 260},     {"C11", 15, 205, 95},     {"C11", 45, 290, 130},
      {"D10", 110, 260, 120},     {"d11", 8, -40, -130},    {"h13", 15, 0, -270},
      {"H13", 450, 970, 0},       {"h11", 100, 0, -220},    {"H12", 5, 120, 0},
      {"js12", 25, 105, -105},    {"JS11", 25, 65, -65},    {"js10", 40, 50, -50},
      {"H14", 2, 250, 0},         {"h14", 600, 0, -1750},   {"H16", 1100, 6600, 0},
      {"js15", 900, 1800, -1800}, {"h18", 3000, 0, -33000}, {"d14", 600, -260, -2010},
      {"E15", 700, 3360, 160},    {"js3", 25, 2, -2},       {"JS1", 25, 0.75, -0.75},
      {"za7", 25, 139, 118},      {"ZC8", 25, -218, -251},  {"CD7", 5, 58, 46},
      {"M10", 25, -8, -92},       {"N11", 25, 0, -130},     {"K12", 2, 0, -100},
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
  for (const auto& [name, size] : std::initializer_list<std::pair<const char*, double>>{
           {"t6", 24},  {"T7", 20},  {"v6", 14}, {"V7", 12},  {"y6", 18},  {"Y7", 16},  {"j8", 5},
           {"K9", 5},   {"K2", 25},  {"P2", 25}, {"J6", 600}, {"j6", 600}, {"a9", 600}, {"c9", 600},
           {"x6", 600}, {"K9", 600}, {"K10", 5}, {"j9", 2},   {"J9", 2},   {"CD7", 12}}) {
    EXPECT_FALSE(at(name, size)) << name << " at " << size;
  }
}

TEST(LimitDeviations, ClassesNotUsedUpTo1Millimetre) {
  for (const char* name : {"a9", "A9", "b9", "B5", "N9", "h14", "JS18", "N13"}) {
    EXPECT_EQ(notUsedUpTo(parseClass(name)), 1) << name;
  }
  for (const char* name : {"c9", "N8", "n9", "h7", "h13", "js13"}) {
    EXPECT_EQ(notUsedUpTo(parseClass(name)), 0) << name;
  }
}

}  // namespace
}  // namespace diadim::fitgen
