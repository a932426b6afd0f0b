/*
 * Checks the code and label conversions in both directions and the exact row texts. The
 * conversions run over shared pairs, then over near misses that must come back unchanged.
 */
#include "annotation/fit_table_format.h"

#include <gtest/gtest.h>

namespace diadim {
namespace {

TEST(FitTableFormat, JsShortCodesAndTheirLabels) {
  const struct {
    const char32_t* code;
    const char32_t* label;
  } pairs[] = {
      {U"5j", U"js5"}, {U"9j", U"js9"},  {U"5J", U"JS5"},    {U"9J", U"JS9"},
      {U"h7", U"h7"},  {U"H10", U"H10"}, {U"js10", U"js10"}, {U"JS12", U"JS12"},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(classLabelOf(p.code), p.label) << toUtf8(p.code);
    EXPECT_EQ(codeOf(p.label), p.code) << toUtf8(p.label);
  }
  // Only the ten exact codes are short: these show as they stand.
  for (const char32_t* code : {U"4j", U"5js", U"j5", U"6jx", U"6", U""}) {
    EXPECT_EQ(classLabelOf(code), code) << toUtf8(code);
  }
  // Grade 4 is outside 5 to 9, Js and jS mix cases, and js6x and js have the wrong length.
  for (const char32_t* label : {U"js4", U"Js6", U"jS6", U"js6x", U"js"}) {
    EXPECT_EQ(codeOf(label), label) << toUtf8(label);
  }
}

TEST(FitTableFormat, RowAndGuardRowTexts) {
  EXPECT_EQ(fitRowText(U"h7", 30, U"0", U"-0.021"), U"h7/30/0/-0.021");
  // The blank keeps its place between two separators, so the row still splits into four fields.
  EXPECT_EQ(fitRowText(U"6j", 30, Text(kSingleToleranceMark), U"\u00B10.0065"),
            U"6j/30/ /\u00B10.0065");
  EXPECT_EQ(guardRowText(U"t6", 24), U"t6/24");
  EXPECT_EQ(guardRowText(U"h7", 1e300), U"h7/1E+300");
  EXPECT_EQ(guardRowText(U"H10", 1.5), U"H10/1.5");
}

}  // namespace
}  // namespace diadim
