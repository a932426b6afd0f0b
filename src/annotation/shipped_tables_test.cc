/*
 * Checks the compiled list against the table files themselves, in both directions. It reads each
 * .txt file in data, gathers the class labels of them all, and then compares the list's answer
 * with tableHoldsClass for each pair of table and class.
 */
#include "annotation/shipped_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "annotation/fit_table_format.h"
#include "table_holds_class.h"
#include "values/saved_text.h"

namespace diadim {
namespace {

namespace fs = std::filesystem;

// The list the build makes of data/ says of every class which tables hold it,
// as the lookup finds it in each table.
TEST(ShippedTables, TheListSaysWhatTheTablesInDataHold) {
  std::vector<std::pair<Text, std::optional<FitRows>>> tables;
  std::set<Text> classes;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(DIADIM_SOURCE_DIR) / "data")) {
    if (entry.path().extension() != ".txt") {
      continue;
    }
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::optional<FitRows> table = readFitTable(decodeSavedText(bytes));
    // Starts at 1, so the first row adds no class. The set keeps a label once however many tables
    // share it.
    for (std::size_t i = 1; i < table->rows.size(); ++i) {
      classes.insert(classLabelOf(splitText(table->rows[i], U"/", 1)[0]));
    }
    tables.emplace_back(fromUtf8(entry.path().filename().string()), std::move(table));
  }
  // With no tables both loops below would run zero times and pass without comparing anything.
  ASSERT_FALSE(tables.empty());
  for (const auto& [name, table] : tables) {
    for (const Text& fitClass : classes) {
      const std::vector<Text> holding = shippedTablesHolding(fitClass);
      const bool listed = std::find(holding.begin(), holding.end(), name) != holding.end();
      EXPECT_EQ(listed, testing::tableHoldsClass(table, fitClass))
          << toUtf8(name) << " " << toUtf8(fitClass);
    }
  }
  // The loops above look only for names of files that were read; this one catches a listed name
  // that has no file in data.
  for (const Text& fitClass : classes) {
    for (const Text& name : shippedTablesHolding(fitClass)) {
      EXPECT_NE(std::find_if(tables.begin(), tables.end(),
                             [&](const auto& table) { return table.first == name; }),
                tables.end())
          << toUtf8(name);
    }
  }
  EXPECT_TRUE(shippedTablesHolding(U"q7").empty());
}

}  // namespace
}  // namespace diadim
