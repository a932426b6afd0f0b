/*
 * Answers which shipped tables hold a class by searching a list compiled into the program. Labels
 * are compared whole, after splitting at blanks, so h1 is not found in h11. A class in no table
 * gives an empty vector.
 */
#include "annotation/shipped_tables.h"

#include <algorithm>
#include <string_view>

#include "values/text_cutting.h"

namespace diadim {

namespace {

struct ShippedTable {
  std::u32string_view name;
  std::u32string_view classes;  // blank-separated labels
};

constexpr ShippedTable kShippedTables[] = {
#define DIADIM_SHIPPED_TABLE(name, classes) {U"" name, classes},
#include "shipped_tables.inc"
#undef DIADIM_SHIPPED_TABLE
};

}  // namespace

std::vector<Text> shippedTablesHolding(const Text& fitClass) {
  std::vector<Text> names;
  for (const ShippedTable& table : kShippedTables) {
    const Fields classes = splitText(table.classes, U" ");
    if (std::find(classes.begin(), classes.end(), fitClass) != classes.end()) {
      names.emplace_back(table.name);
    }
  }
  return names;
}

}  // namespace diadim
