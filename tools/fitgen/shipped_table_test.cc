// The table diadim ships, data/fits.txt: it is what fitgen makes now, it fits
// in diadim, and diadim finds the published deviations in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "annotation/fit_table.h"
#include "annotation/fit_table_format.h"
#include "expect_failure.h"
#include "fitgen_command.h"
#include "platform/code_page.h"

namespace diadim::fitgen {
namespace {

const std::filesystem::path kShippedTable =
    std::filesystem::path(FITGEN_SOURCE_DIR) / "data" / "fits.txt";

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shippedBytes() {
  return readBytes(kShippedTable);
}

TEST(ShippedTable, IsWhatFitgenMakes) {
  const CommandResult made = runFitgen({"--common", "--max-size", "500"});
  ASSERT_EQ(made.exitStatus, 0) << made.standardError;
  EXPECT_TRUE(made.standardOutput == shippedBytes())
      << kShippedTable << " is stale: regenerate it with "
      << "fitgen --common --max-size 500 -o data/fits.txt";
}

// The end-to-end cases run diadim on copies of the shipped table.
TEST(ShippedTable, EndToEndCasesUseTheShippedTable) {
  const std::filesystem::path cases =
      std::filesystem::path(FITGEN_SOURCE_DIR) / "tests" / "e2e" / "cases";
  for (const char* name : {"fits-h7-diameter-25", "fits-t6-diameter-10", "fits-h7-diameter-600"}) {
    EXPECT_TRUE(readBytes(cases / name / "before" / "fits.txt") == shippedBytes()) << name;
  }
  EXPECT_TRUE(readBytes(cases / "fits-h7-diameter-25" / "after" / "fits.txt") == shippedBytes());
}

TEST(ShippedTable, FitsInDiadim) {
  const FitRows table = readFitTable(decodeCodePage(shippedBytes()));
  EXPECT_LE(table.rows.size(), kMaxFitTableRows);
  EXPECT_GT(table.rows.size(), 61u * 14);
}

FitSelection selectAtDiameter(const Text& code, double diameter) {
  static const FitRows table = readFitTable(decodeCodePage(shippedBytes()));
  RunParameters p;
  p.fitClass = code;
  p.labelDecimals = 0;
  DrawingContext c;
  c.circleRadius = diameter / 2;
  c.labelCharWidth = 3.5;
  c.labelCharGap = 0.5;
  c.toleranceCharWidth = 2.5;
  c.drawingScale = 1;
  return selectFit(p, table, c);
}

// The published ISO 286-2 values of the classes the shipped table holds, as
// diadim shows them for a circle inside the range.
TEST(ShippedTable, DiadimFindsThePublishedDeviations) {
  const struct {
    const char32_t* code;
    double diameter;
    const char32_t* label;
    const char32_t* upper;
    const char32_t* lower;
  } published[] = {
      {U"H7", 25, U"H7", U"+0.021", U"0"},        {U"h6", 25, U"h6", U"0", U"-0.013"},
      {U"g6", 25, U"g6", U"-0.007", U"-0.020"},   {U"f7", 25, U"f7", U"-0.020", U"-0.041"},
      {U"k6", 25, U"k6", U"+0.015", U"+0.002"},   {U"m6", 25, U"m6", U"+0.021", U"+0.008"},
      {U"n6", 25, U"n6", U"+0.028", U"+0.015"},   {U"p6", 25, U"p6", U"+0.035", U"+0.022"},
      {U"s6", 20, U"s6", U"+0.048", U"+0.035"},   {U"u6", 27, U"u6", U"+0.061", U"+0.048"},
      {U"6j", 25, U"js6", U" ", U"\u00B10.0065"}, {U"7j", 25, U"js7", U" ", U"\u00B10.0105"},
      {U"K7", 25, U"K7", U"+0.006", U"-0.015"},   {U"M7", 25, U"M7", U"0", U"-0.021"},
      {U"N7", 25, U"N7", U"-0.007", U"-0.028"},   {U"P7", 25, U"P7", U"-0.014", U"-0.035"},
      {U"S7", 20, U"S7", U"-0.027", U"-0.048"},   {U"H7", 2, U"H7", U"+0.010", U"0"},
      {U"h9", 450, U"h9", U"0", U"-0.155"},       {U"k6", 8, U"k6", U"+0.010", U"+0.001"},
      {U"K7", 8, U"K7", U"+0.005", U"-0.010"},    {U"M7", 8, U"M7", U"0", U"-0.015"},
      {U"D9", 8, U"D9", U"+0.076", U"+0.040"},    {U"h7", 30, U"h7", U"0", U"-0.021"},
      {U"h7", 31, U"h7", U"0", U"-0.025"},        {U"t6", 25, U"t6", U"+0.054", U"+0.041"},
      {U"h7", 500, U"h7", U"0", U"-0.063"},
  };
  for (const auto& p : published) {
    const FitSelection s = selectAtDiameter(p.code, p.diameter);
    const std::string where = toUtf8(p.code) + " at " + std::to_string(p.diameter);
    EXPECT_EQ(s.classLabel, p.label) << where;
    EXPECT_EQ(s.upperText, U"\"" + Text(p.upper)) << where;
    EXPECT_EQ(s.lowerText, U"\"" + Text(p.lower)) << where;
  }
}

TEST(ShippedTable, CirclesOutsideTheStandardOrTheTableStopDiadim) {
  using diadim::testing::failsWith;
  const struct {
    const char32_t* code;
    double diameter;
    const char* detail;
  } outside[] = {
      {U"t6", 10, "no deviations for class t6 at diameter 10"},
      {U"t6", 24, "no deviations for class t6 at diameter 24"},
      {U"T7", 20, "no deviations for class T7 at diameter 20"},
      {U"b9", 1, "no deviations for class b9 at diameter 1"},
      {U"h7", 600, "no deviations for class h7 at diameter 600"},
      {U"7J", 501, "no deviations for class 7J at diameter 501"},
  };
  for (const auto& o : outside) {
    EXPECT_TRUE(failsWith([&] { selectAtDiameter(o.code, o.diameter); },
                          FailureKind::subscriptOutOfRange, o.detail))
        << toUtf8(o.code) << " at " << o.diameter;
  }
}

}  // namespace
}  // namespace diadim::fitgen
