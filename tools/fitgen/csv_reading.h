#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace diadim::fitgen {

// Deviations and tolerances in hundredths of a micrometre. Every tabulated
// value is a multiple of 0.1 um and half of one (the js classes) a multiple of
// 0.05 um, so whole numbers hold them all exactly.
using Amount = std::int64_t;
constexpr Amount kMicrometre = 100;

// A fault in the built-in tables; the tests read every table, so it never
// reaches a user.
struct TableFault : std::logic_error {
  using std::logic_error::logic_error;
};

struct CsvText {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> records;
};

// The header line and the further non-empty lines of a CSV text, each cut at
// every comma (the tables hold no quoted fields). LF and CR LF line ends.
CsvText readCsv(std::string_view text);

// A micrometre value as the tables write it ("-270", "1.5", "0.8"); at most
// two decimals.
Amount parseAmount(std::string_view text);

// A size range limit in whole millimetres.
int parseMillimetres(std::string_view text);

}  // namespace diadim::fitgen
