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

bool holds(const ShippedTable& table, const Text& fitClass) {
  const Fields classes = splitText(table.classes, U" ");
  return std::find(classes.begin(), classes.end(), fitClass) != classes.end();
}

}  // namespace

std::vector<Text> shippedTablesHolding(const Text& fitClass) {
  std::vector<Text> names;
  for (const ShippedTable& table : kShippedTables) {
    if (holds(table, fitClass)) {
      names.emplace_back(table.name);
    }
  }
  return names;
}

}  // namespace diadim
