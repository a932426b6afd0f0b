/*
 * Checks the text of single rows and the encoded bytes of a small table. The amounts are
 * hundredths of a micrometre, so 2100 stands for 0.021 mm.
 */
#include "row_text.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace diadim::fitgen {
namespace {

FitRow row(const char* code, double bound, Amount upper, Amount lower, bool symmetric = false) {
  return {code, bound, Limits{upper, lower, symmetric}};
}

TEST(RowText, DeviationsInMillimetresWithSignAndMatchingDecimals) {
  // The rows cover each shape and the shared decimals: in a1 only -27080 needs a fourth decimal,
  // yet -27000 is shown as -0.2700 to match it.
  const struct {
    FitRow row;
    const char* text;
  } cases[] = {
      {row("H7", 30, 2100, 0), "H7/30/+0.021/0"},
      {row("h7", 30, 0, -2100), "h7/30/0/-0.021"},
      {row("k6", 10, 1000, 100), "k6/10/+0.010/+0.001"},
      {row("K4", 6, 50, -350), "K4/6/+0.0005/-0.0035"},  // a half micrometre
      {row("h1", 3, 0, -80), "h1/3/0/-0.0008"},          // a tenth
      {row("a1", 3, -27000, -27080), "a1/3/-0.2700/-0.2708"},
      {row("c9", 500, -48000, -63500), "c9/500/-0.480/-0.635"},
      {row("D9", 3150, 101000, 47000), "D9/3150/+1.010/+0.470"},
      {row("6j", 30, 650, -650, true), "6j/30/ /\u00B10.0065"},
      {row("7J", 10, 750, -750, true), "7J/10/ /\u00B10.0075"},
      {row("5j", 3, 200, -200, true), "5j/3/ /\u00B10.002"},
      {{"t6", 24, std::nullopt}, "t6/24"},
      {{"h7", kBeyondEverySize, std::nullopt}, "h7/1E+300"},
      {row("h7", 1.5, 0, -1000), "h7/1.5/0/-0.010"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toUtf8(rowText(c.row)), c.text);
  }
}

TEST(RowText, FileIsCp932WithCrLfAfterEveryLine) {
  const std::string bytes =
      fitTableBytes({row("6j", 30, 650, -650, true), {"6j", kBeyondEverySize, std::nullopt}});
  // The bytes 81 7D are the plus-minus sign in code page 932. The literal is split after them
  // because a hex escape would otherwise take in the digits of 0.0065.
  EXPECT_EQ(bytes,
            "code/size bound/upper/lower\r\n6j/30/ /\x81\x7D"
            "0.0065\r\n6j/1E+300\r\n");
}

}  // namespace
}  // namespace diadim::fitgen
