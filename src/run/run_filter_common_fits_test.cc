// The commonly used fits of the Japanese standard (hole basis H6 to H10, shaft
// basis h5 to h9, each with the classes fitted with it): each is drawn, as a
// combined fit, from one of the tables that come with diadim, at a small, a
// middle and the largest diameter those tables cover.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/failure.h"
#include "example_run.h"
#include "platform/code_page.h"
#include "run/run_filter.h"

namespace diadim {
namespace {

struct BasisFits {
  const char* basis;
  std::vector<const char*> fitted;
};

const BasisFits kHoleBasis[] = {
    {"H6", {"g5", "h5", "js5", "k5", "m5", "f6", "g6", "h6", "js6", "k6", "m6", "n6", "p6"}},
    {"H7",
     {"f6", "g6", "h6", "js6", "k6", "m6", "n6", "p6", "r6", "s6", "t6", "u6", "x6", "e7", "f7",
      "h7", "js7"}},
    {"H8", {"f7", "h7", "e8", "f8", "h8", "d9", "e9"}},
    {"H9", {"d8", "e8", "h8", "c9", "d9", "e9", "h9"}},
    {"H10", {"b9", "c9", "d9"}},
};

const BasisFits kShaftBasis[] = {
    {"h5", {"H6", "JS6", "K6", "M6", "N6", "P6"}},
    {"h6", {"F6",  "G6", "H6", "JS6", "K6", "M6", "N6", "P6", "F7", "G7", "H7",
            "JS7", "K7", "M7", "N7",  "P7", "R7", "S7", "T7", "U7", "X7"}},
    {"h7", {"E7", "F7", "H7", "F8", "H8"}},
    {"h8", {"D8", "E8", "F8", "H8", "D9", "E9", "H9"}},
    {"h9", {"D8", "E8", "H8", "C9", "D9", "E9", "H9", "B10", "C10", "D10"}},
};

const char* const kShippedTables[] = {"fits.txt", "fits-coarse.txt"};

std::string shippedBytes(const std::string& name) {
  std::ifstream in(std::filesystem::path(DIADIM_SOURCE_DIR) / "data" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the run draws the fit from the table for a circle of the diameter.
bool draws(const std::string& fit, const std::string& tableBytes, const std::string& diameter) {
  std::string drawing = testing::kExampleDrawing;
  drawing.replace(drawing.find("ci 100 50 12.5"), 14, "ci 100 50 " + diameter);
  const RunEnvironment environment{[] { return SystemPath{encodeArgument(U"d")}; },
                                   [&](const SystemPath&, std::size_t, FileRole role) {
                                     return role == FileRole::exchangeFile ? drawing : tableBytes;
                                   }};
  try {
    const Answer answer =
        computeAnswer(encodeArgument(fromUtf8(testing::exampleCommand(fit))), environment);
    return toUtf8(decodeCodePage(answer.bytes)).find("\"" + fit + "\r\n") != std::string::npos;
  } catch (const Failure&) {
    return false;
  }
}

TEST(CommonFits, EachIsDrawnFromOneShippedTable) {
  std::vector<std::string> tables;
  for (const char* name : kShippedTables) {
    tables.push_back(shippedBytes(name));
    ASSERT_FALSE(tables.back().empty()) << name;
  }
  // Radii: 15 mm (t6 and T7 begin above 24 mm), 100 mm and 250 mm.
  const char* const radii[] = {"15", "100", "250"};
  for (const auto* fits : {&kHoleBasis, &kShaftBasis}) {
    for (const BasisFits& basis : *fits) {
      for (const char* other : basis.fitted) {
        const bool holeBasis = fits == &kHoleBasis;
        const std::string fit = holeBasis ? std::string(basis.basis) + "/" + other
                                          : std::string(other) + "/" + basis.basis;
        bool drawn = false;
        for (const std::string& table : tables) {
          bool everywhere = true;
          for (const char* radius : radii) {
            everywhere = everywhere && draws(fit, table, radius);
          }
          drawn = drawn || everywhere;
        }
        EXPECT_TRUE(drawn) << fit << " is drawn from no single shipped table at every diameter";
      }
    }
  }
}

}  // namespace
}  // namespace diadim
