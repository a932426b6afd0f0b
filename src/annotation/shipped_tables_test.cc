#include "annotation/shipped_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "table_holds_class.h"
#include "values/saved_text.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;

// The list the build makes of data/ says of every class which tables hold it,
// as the lookup finds it in each table.
TEST(ShippedTables, TheListSaysWhatTheTablesInDataHold) {
  std::vector<Text> names;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(DIADIM_SOURCE_DIR) / "data")) {
    if (entry.path().extension() == ".txt") {
      names.push_back(fromUtf8(entry.path().filename().string()));
    }
  }
  ASSERT_FALSE(names.empty());
  const std::vector<Text> classes = shippedClasses();
  ASSERT_FALSE(classes.empty());
  for (const Text& name : names) {
    std::ifstream file(fs::path(DIADIM_SOURCE_DIR) / "data" / toUtf8(name), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const std::optional<FitRows> table = readFitTable(decodeSavedText(bytes));
    for (const Text& fitClass : classes) {
      const std::vector<Text> holding = shippedTablesHolding(fitClass);
      const bool listed = std::find(holding.begin(), holding.end(), name) != holding.end();
      EXPECT_EQ(listed, testing::tableHoldsClass(table, fitClass))
          << toUtf8(name) << " " << toUtf8(fitClass);
    }
  }
  for (const Text& fitClass : classes) {
    for (const Text& name : shippedTablesHolding(fitClass)) {
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << toUtf8(name);
    }
  }
  EXPECT_TRUE(shippedTablesHolding(U"q7").empty());
}

}  // namespace
}  // namespace diadim
