/*
 * Reads the standard's tables from CSV text: readCsv cuts the text into a header and records of
 * strings, and the two parse functions turn single fields into whole numbers. Malformed numbers
 * end in a TableFault that quotes the field.
 */
#include "csv_reading.h"

#include <charconv>

#include "values/text_cutting.h"

namespace diadim::fitgen {

namespace {

std::vector<std::string> cutAtCommas(std::string_view line) {
  const std::vector<std::string_view> fields = splitAt<char>(line, ",");
  return {fields.begin(), fields.end()};
}

// The digits must be used up to the last character, so "12x" and an empty field both throw. The
// message quotes whole, the complete field, since digits may be just a part of it.
long long wholeNumber(std::string_view digits, std::string_view whole) {
  long long value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || error != std::errc() || stop != end) {
    throw TableFault("not a number in a table: \"" + std::string(whole) + "\"");
  }
  return value;
}

}  // namespace

CsvText readCsv(std::string_view text) {
  CsvText csv;
  bool headerRead = false;
  for (std::string_view line : splitAt<char>(text, "\n")) {
    // Taken off before the test for emptiness, so that a blank line ending in CR LF is skipped
    // too.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.empty()) {
      continue;
    }
    if (!headerRead) {
      csv.header = cutAtCommas(line);
      headerRead = true;
    } else {
      csv.records.push_back(cutAtCommas(line));
    }
  }
  return csv;
}

Amount parseAmount(std::string_view text) {
  std::string_view rest = text;
  bool negative = false;
  // The sign is set aside and applied at the end, so it covers the decimals as well: "-0.8" gives
  // 0 + 80, then -80.
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  const std::size_t point = rest.find('.');
  Amount value = wholeNumber(rest.substr(0, point), text) * kMicrometre;
  if (point != std::string_view::npos) {
    const std::string_view fraction = rest.substr(point + 1);
    if (fraction.size() > 2) {
      throw TableFault("more than two decimals in a table: \"" + std::string(text) + "\"");
    }
    Amount hundredths = wholeNumber(fraction, text);
    // One decimal stands for tenths: "1.5" is 100 + 5 * 10 = 150, the same as "1.50".
    if (fraction.size() == 1) {
      hundredths *= 10;
    }
    value += hundredths;
  }
  return negative ? -value : value;
}

int parseMillimetres(std::string_view text) {
  return static_cast<int>(wholeNumber(text, text));
}

}  // namespace diadim::fitgen
