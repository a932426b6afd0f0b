// The tables diadim ships, data/fits.txt and data/fits-coarse.txt: they are
// what fitgen makes now, they fit in diadim, and diadim finds the published
// deviations in them.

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

// The build has to define FITGEN_SOURCE_DIR. This path must stay above the two table paths, since
// objects in one source file are initialised in the order of their definitions.
const std::filesystem::path kData = std::filesystem::path(FITGEN_SOURCE_DIR) / "data";
const std::filesystem::path kShippedTable = kData / "fits.txt";
const std::filesystem::path kCoarseTable = kData / "fits-coarse.txt";

// Binary mode keeps CR LF as it is on every platform, which the byte comparison needs. A file that
// can't be opened gives an empty string, not an error, so a missing table shows up as a mismatch
// in the tests.
std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shippedBytes() {
  return readBytes(kShippedTable);
}

// Any change to the generator, its CSV data or its row format that alters the output makes this
// fail until both data files are made again with the options used here.
TEST(ShippedTable, IsWhatFitgenMakes) {
  const struct {
    std::filesystem::path table;
    const char* set;
  } shipped[] = {{kShippedTable, "--common"}, {kCoarseTable, "--coarse"}};
  for (const auto& t : shipped) {
    const CommandResult made = runFitgen({t.set, "--max-size", "500"});
    // A failed run ends the test here with its own error text, so it is not mistaken for a stale
    // table.
    ASSERT_EQ(made.exitStatus, 0) << made.standardError;
    // Comparing inside EXPECT_TRUE keeps a failure down to the command that regenerates the file;
    // EXPECT_EQ would print the contents of both tables as well.
    EXPECT_TRUE(made.standardOutput == readBytes(t.table))
        << t.table << " is stale: regenerate it with fitgen " << t.set << " --max-size 500 -o "
        << "data/" << t.table.filename().string();
  }
}

// The upper limit is the number of rows diadim accepts. The lower limits, 61 * 14 = 854 and 26 *
// 14 = 364 rows, catch a table that reads without error but has lost much of its content.
TEST(ShippedTable, FitsInDiadim) {
  const FitRows table = readFitTable(decodeCodePage(shippedBytes()));
  EXPECT_LE(table.rows.size(), kMaxFitTableRows);
  EXPECT_GT(table.rows.size(), 61u * 14);
  const FitRows coarse = readFitTable(decodeCodePage(readBytes(kCoarseTable)));
  EXPECT_LE(coarse.rows.size(), kMaxFitTableRows);
  EXPECT_GT(coarse.rows.size(), 26u * 14);
}

// Runs diadim's own selection for a circle of the given diameter, so the tests cover the reading
// of the table and the lookup together. Any path other than kCoarseTable selects the common table.
FitSelection selectAtDiameter(const Text& code, double diameter,
                              const std::filesystem::path& file = kShippedTable) {
  // Both tables are read on the first call and kept for the later ones, whichever file that call
  // asks for. An exception while reading leaves the static uninitialised, so the next call tries
  // again.
  static const std::optional<FitRows> shipped = readFitTable(decodeCodePage(shippedBytes()));
  static const std::optional<FitRows> coarse =
      readFitTable(decodeCodePage(readBytes(kCoarseTable)));
  const std::optional<FitRows>& table = file == kCoarseTable ? coarse : shipped;
  RunParameters p;
  p.labelDecimals = 0;
  DrawingContext c;
  // The context holds a radius, so the diameter is halved: 25 mm is passed as 12.5.
  c.circleRadius = diameter / 2;
  NominalDiameter nominal(p, c);
  return selectFit({code, ClassForm{code}, {}}, table, nominal);
}

// The published ISO 286-2 values of the classes the shipped table holds, as
// diadim shows them for a circle inside the range.
TEST(ShippedTable, DiadimFindsThePublishedDeviations) {
  // The code is what the table row is found by and the label is what diadim shows, which differ
  // for js: 6j is shown as js6, with a blank upper text and the ± value in the lower one. The h7
  // entries at 30 and 31 mm pin the range border: 30 still belongs to the range below and gives
  // -0.021, while 31 gives -0.025.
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
    EXPECT_EQ(s.deviations->upper, Text(p.upper)) << where;
    EXPECT_EQ(s.deviations->lower, Text(p.lower)) << where;
  }
}

// Every class of the coarse table, by its label as designers write it, at a
// small, a middle and a large size.
TEST(ShippedTable, DiadimFindsThePublishedDeviationsInTheCoarseTable) {
  // There is no label column because the label must come back equal to the code, for js and JS
  // too. The values can be checked by hand: c11 at 25 mm has the upper deviation -0.110, and IT11
  // is 0.130 there (see H11), so the lower one is -0.240.
  const struct {
    const char32_t* code;
    double diameter;
    const char32_t* upper;
    const char32_t* lower;
  } published[] = {
      {U"A11", 2, U"+0.330", U"+0.270"},   {U"A11", 35, U"+0.470", U"+0.310"},
      {U"A11", 480, U"+2.050", U"+1.650"}, {U"B10", 25, U"+0.244", U"+0.160"},
      {U"B10", 8, U"+0.208", U"+0.150"},   {U"B11", 130, U"+0.510", U"+0.260"},
      {U"B11", 2, U"+0.200", U"+0.140"},   {U"C10", 25, U"+0.194", U"+0.110"},
      {U"C10", 300, U"+0.540", U"+0.330"}, {U"C11", 15, U"+0.205", U"+0.095"},
      {U"C11", 45, U"+0.290", U"+0.130"},  {U"D10", 25, U"+0.149", U"+0.065"},
      {U"D10", 110, U"+0.260", U"+0.120"}, {U"H10", 25, U"+0.084", U"0"},
      {U"H10", 2, U"+0.040", U"0"},        {U"H11", 25, U"+0.130", U"0"},
      {U"H11", 60, U"+0.190", U"0"},       {U"H12", 5, U"+0.120", U"0"},
      {U"H12", 500, U"+0.630", U"0"},      {U"H13", 450, U"+0.970", U"0"},
      {U"H13", 15, U"+0.270", U"0"},       {U"a11", 35, U"-0.310", U"-0.470"},
      {U"a11", 150, U"-0.520", U"-0.770"}, {U"b11", 60, U"-0.190", U"-0.380"},
      {U"c11", 25, U"-0.110", U"-0.240"},  {U"c11", 8, U"-0.080", U"-0.170"},
      {U"d10", 25, U"-0.065", U"-0.149"},  {U"d10", 200, U"-0.170", U"-0.355"},
      {U"d11", 8, U"-0.040", U"-0.130"},   {U"d11", 25, U"-0.065", U"-0.195"},
      {U"h11", 100, U"0", U"-0.220"},      {U"h11", 25, U"0", U"-0.130"},
      {U"h12", 25, U"0", U"-0.210"},       {U"h12", 3, U"0", U"-0.100"},
      {U"h13", 15, U"0", U"-0.270"},       {U"h13", 400, U"0", U"-0.890"},
      {U"js10", 40, U" ", U"\u00B10.050"}, {U"js12", 25, U" ", U"\u00B10.105"},
      {U"JS11", 25, U" ", U"\u00B10.065"}, {U"JS13", 8, U" ", U"\u00B10.110"},
  };
  for (const auto& p : published) {
    const FitSelection s = selectAtDiameter(p.code, p.diameter, kCoarseTable);
    const std::string where = toUtf8(p.code) + " at " + std::to_string(p.diameter);
    EXPECT_EQ(s.classLabel, p.code) << where;
    EXPECT_EQ(s.deviations->upper, Text(p.upper)) << where;
    EXPECT_EQ(s.deviations->lower, Text(p.lower)) << where;
  }
}

// A class of two characters that starts a longer one stops at its guard
// instead of showing the longer class's deviations.
TEST(ShippedTable, TwoCharacterClassesNeverFindTheLongerOnes) {
  using diadim::testing::failsWith;
  // Each code is the beginning of a class in the coarse table, such as H1 of H10 or js of js12.
  // Those classes have values at 25 mm, so a lookup that matched only the beginning would return,
  // for example, +0.084 for H1 where it has to fail.
  for (const char32_t* code :
       {U"H1", U"A1", U"B1", U"C1", U"D1", U"a1", U"b1", U"c1", U"d1", U"h1", U"js", U"JS"}) {
    EXPECT_TRUE(failsWith([&] { selectAtDiameter(code, 25, kCoarseTable); },
                          FailureKind::subscriptOutOfRange,
                          "has no row of class \"" + toUtf8(code) + "\""))
        << toUtf8(code);
  }
  // The same must hold for a table made for a single class, here H10 up to 30 mm, and not just for
  // the shipped sets. The expected text includes the diameter, which the loop above leaves out.
  const CommandResult h10 = runFitgen({"H10", "--max-size", "30"});
  ASSERT_EQ(h10.exitStatus, 0) << h10.standardError;
  DrawingContext c;
  c.circleRadius = 12.5;
  NominalDiameter diameter(RunParameters{}, c);
  EXPECT_TRUE(failsWith(
      [&] {
        selectFit({U"H1", ClassForm{U"H1"}, {}}, readFitTable(decodeCodePage(h10.standardOutput)),
                  diameter);
      },
      FailureKind::subscriptOutOfRange, "has no row of class \"H1\" (diameter 25 mm)"));
  // js6 by its label in the common table: the 6j rows.
  const FitSelection js6 = selectAtDiameter(U"js6", 25);
  EXPECT_EQ(js6.classLabel, U"js6");
  EXPECT_EQ(js6.deviations->lower, U"\u00B10.0065");
}

// Ranges exclude their lower bound, so t6 is refused at exactly 24 mm, and b9 at exactly 1 mm
// because notUsedUpTo gives 1 for b. At the other end the table stops at the 500 mm it was
// generated for, although the standard's data go on: h7 at 600 mm fails here.
TEST(ShippedTable, CirclesOutsideTheStandardOrTheTableStopDiadim) {
  using diadim::testing::failsWith;
  const struct {
    const char32_t* code;
    double diameter;
    const char* detail;
  } outside[] = {
      {U"t6", 10, "gives class \"t6\" only above diameter 24 mm, not at diameter 10 mm"},
      {U"t6", 24, "gives class \"t6\" only above diameter 24 mm, not at diameter 24 mm"},
      {U"T7", 20, "gives class \"T7\" only above diameter 24 mm, not at diameter 20 mm"},
      {U"b9", 1, "gives class \"b9\" only above diameter 1 mm, not at diameter 1 mm"},
      {U"h7", 600, "gives class \"h7\" up to diameter 500 mm, not at diameter 600 mm"},
      {U"7J", 501, "gives class \"7J\" up to diameter 500 mm, not at diameter 501 mm"},
  };
  for (const auto& o : outside) {
    // The lookup runs inside the lambda so that its failure arises within failsWith and does not
    // end the test.
    EXPECT_TRUE(failsWith([&] { selectAtDiameter(o.code, o.diameter); },
                          FailureKind::subscriptOutOfRange, o.detail))
        << toUtf8(o.code) << " at " << o.diameter;
  }
}

}  // namespace
}  // namespace diadim::fitgen
