/*
 * Turns fit rows into the bytes of the table, with amounts held as whole hundredths of a
 * micrometre and written in millimetres. Rows keep the caller's order under one heading line, and
 * the finished text is encoded for the code page in one go at the end.
 */
#include "row_text.h"

#include <algorithm>
#include <cstdlib>

#include "annotation/fit_table_format.h"
#include "input/tolerance_form.h"
#include "platform/code_page.h"
#include "values/number_text.h"

namespace diadim::fitgen {

namespace {

constexpr Amount kMillimetre = 1000 * kMicrometre;
constexpr int kFinestDecimals = 5;  // hundredths of a micrometre

// Cuts digits without rounding, so decimals must come from decimalsFor; the magnitude must not be
// negative. The zeros in front keep 2100 as 0.021 rather than 0.21.
std::string magnitudeText(Amount magnitude, int decimals) {
  std::string fraction = std::to_string(magnitude % kMillimetre);
  fraction.insert(0, static_cast<std::size_t>(kFinestDecimals) - fraction.size(), '0');
  fraction.resize(static_cast<std::size_t>(decimals));
  return std::to_string(magnitude / kMillimetre) + "." + fraction;
}

}  // namespace

std::string deviationText(Amount value, int decimals) {
  if (value == 0) {
    return "0";
  }
  return (value > 0 ? "+" : "-") + magnitudeText(std::llabs(value), decimals);
}

// Drops trailing zeros but keeps three decimals: 2100 gives 3, 650 gives 4 (0.0065), 75 gives 5.
// Zero gives 3, so it never widens the other limit.
int decimalsFor(Amount upper, Amount lower) {
  const auto needs = [](Amount value) {
    int decimals = kFinestDecimals;
    for (Amount unit = 10; decimals > 3 && value % unit == 0; unit *= 10) {
      --decimals;
    }
    return decimals;
  };
  return std::max(needs(upper), needs(lower));
}

Text rowText(const FitRow& row) {
  const Text code = fromUtf8(row.code);
  if (!row.limits) {
    return guardRowText(code, row.sizeBound);
  }
  const Limits& limits = *row.limits;
  const int decimals = decimalsFor(limits.upper, limits.lower);
  // Only the upper limit is written, which relies on lower being its exact negative.
  if (limits.symmetric) {
    return fitRowText(code, row.sizeBound, Text(kSingleToleranceMark),
                      kPlusMinus + fromUtf8(magnitudeText(limits.upper, decimals)));
  }
  return fitRowText(code, row.sizeBound, fromUtf8(deviationText(limits.upper, decimals)),
                    fromUtf8(deviationText(limits.lower, decimals)));
}

Text fitTableText(const std::vector<FitRow>& rows) {
  Text text = U"code/size bound/upper/lower\r\n";
  for (const FitRow& row : rows) {
    text += rowText(row) + U"\r\n";
  }
  return text;
}

std::string fitTableBytes(const std::vector<FitRow>& rows) {
  return encodeCodePage(fitTableText(rows));
}

}  // namespace diadim::fitgen
