#include "values/wide_characters.h"

#include <gtest/gtest.h>

#include "values/text_cutting.h"

namespace diadim {
namespace {

TEST(ToWide, GivesEachCharacterItsFullWidthForm) {
  const struct {
    const char32_t* text;
    const char32_t* wide;
  } cases[] = {
      {U"10.5", U"\uFF11\uFF10\uFF0E\uFF15"},
      {U"-3", U"\uFF0D\uFF13"},
      {U"!~", U"\uFF01\uFF5E"},
      {U"\\", U"\uFF3C"},
      {U"a Z", U"\uFF41\u3000\uFF3A"},
      {U"\u03C6", U"\u03C6"},                          // φ has no wide form
      {U"\uFF11\u5186", U"\uFF11\u5186"},              // already wide, and a kanji
      {U"\uFF71\uFF72\uFF9D", U"\u30A2\u30A4\u30F3"},  // ｱｲﾝ
      {U"\uFF61\uFF62\uFF63\uFF64\uFF65\uFF70", U"\u3002\u300C\u300D\u3001\u30FB\u30FC"},
      {U"\uFF76\uFF9E", U"\u30AC"},        // ｶﾞ gives ガ
      {U"\uFF8A\uFF9F", U"\u30D1"},        // ﾊﾟ gives パ
      {U"\uFF8E\uFF9E", U"\u30DC"},        // ﾎﾞ gives ボ
      {U"\uFF73\uFF9E", U"\u30F4"},        // ｳﾞ gives ヴ
      {U"\uFF84\uFF9E", U"\u30C9"},        // ﾄﾞ gives ド
      {U"\uFF71\uFF9E", U"\u30A2\u309B"},  // ｱ takes no voiced mark
      {U"\uFF76\uFF9F", U"\u30AB\u309C"},  // nor ｶ a semi-voiced one
      {U"\uFF6F\uFF9E", U"\u30C3\u309B"},  // small ｯ stays apart
      {U"\uFF9E", U"\u309B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toWide(c.text), c.wide) << toUtf8(c.text);
  }
  EXPECT_EQ(toWide(U"10.5").size(), 4u);  // a wide character counts once
}

}  // namespace
}  // namespace diadim
