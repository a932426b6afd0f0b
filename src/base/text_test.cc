#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

namespace diadim {
namespace {

// Only the shortest form of a character is UTF-8; anything else would let a
// "/" or a line end pass in disguise.
TEST(Utf8, OnlyWellFormedSequencesAreCharacters) {
  const struct {
    const char* bytes;
    const char32_t* text;
    bool wellFormed;
  } cases[] = {
      {"a/\x7F", U"a/\x7F", true},
      {"\xC3\xBC", U"\u00FC", true},
      {"\xE8\xA8\xAD\xE8\xA8\x88", U"\u8A2D\u8A08", true},  // 設計
      {"\xF0\x9F\x98\x80", U"\U0001F600", true},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF", true},
      {"\xC0\xAF", U"\uFFFD\uFFFD", false},            // "/" overlong
      {"\xC1\x8A", U"\uFFFD\uFFFD", false},            // line end overlong
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", false},  // "/" in three bytes
      {"\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},            // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // beyond U+10FFFF
      {"\xF5\x80", U"\uFFFD\uFFFD", false},
      {"\xE8\xA8", U"\uFFFD", false},  // cut short: one character begun
      {"\xE8\xA8"
       "a",
       U"\uFFFDa", false},
      {"\xF0\x9F\x98", U"\uFFFD", false},
      {"\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},  // no five bytes
      {"a\x80"
       "b",
       U"a\uFFFD"
       "b",
       false},
      {"\x83\x8F", U"\uFFFD\uFFFD", false},  // code page 932 ワ
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fromUtf8(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(strictlyFromUtf8(c.bytes).has_value(), c.wellFormed) << c.bytes;
    if (c.wellFormed) {
      EXPECT_EQ(strictlyFromUtf8(c.bytes), c.text) << c.bytes;
    }
  }
}

TEST(Utf16, PairsSurrogatesAndReplacesLoneOnes) {
  const struct {
    std::u16string units;
    const char32_t* text;
  } cases[] = {
      {u"h7\u00B1", U"h7\u00B1"},          {u"\U0001F600", U"\U0001F600"},
      {{0xD83D, u'a'}, U"\uFFFDa"},        {{u'a', 0xDE00}, U"a\uFFFD"},
      {{0xDE00, 0xD83D}, U"\uFFFD\uFFFD"}, {u"", U""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fromUtf16(c.units), c.text) << toUtf8(c.text);
  }
}

}  // namespace
}  // namespace diadim
