#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace diadim {
namespace {

TEST(CodePage, EncodesTheCharactersOfTheAnswerInCodePage932) {
  const struct {
    const char32_t* text;
    const char* bytes;
  } cases[] = {
      {U"ch 1 2", "ch 1 2"},
      {U"\u03C6", "\x83\xD3"},                // φ
      {U"\u00B1", "\x81\x7D"},                // ±
      {U"\uFF11", "\x82\x50"},                // wide digit one
      {U"\uFF3C", "\x81\x5F"},                // wide backslash
      {U"\uFF5E", "\x81\x60"},                // wide tilde
      {U"\uFF0D", "\x81\x7C"},                // wide minus
      {U"\u30AC", "\x83\x4B"},                // ガ
      {U"\u3000", "\x81\x40"},                // ideographic space
      {U"\uFF76", "\xB6"},                    // half-width ｶ
      {U"\u76F4\u5F84", "\x92\xBC\x8C\x61"},  // 直径
      {U"a\u30A1b\\~",
       "a\x83\x40"
       "b\\~"},  // ァ has a trail byte in the ASCII range
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodeCodePage(c.text), c.bytes) << toUtf8(c.text);
    EXPECT_EQ(decodeCodePage(c.bytes), c.text) << toUtf8(c.text);
  }
}

TEST(CodePage, KeepsASCIIAsItIs) {
  std::string bytes;
  Text text;
  for (char32_t c = 1; c < 128; ++c) {
    bytes.push_back(static_cast<char>(c));
    text.push_back(c);
  }
  EXPECT_EQ(decodeCodePage(bytes), text);
  EXPECT_EQ(encodeCodePage(text), bytes);
}

TEST(CodePage, WritesAQuestionMarkForACharacterItCannotHold) {
  EXPECT_EQ(encodeCodePage(U"a\u00E9b"), "a?b");  // é
  EXPECT_EQ(encodeCodePage(U"\U0001F600"), "?");
  EXPECT_EQ(encodeCodePage(U"\u30F7\u03C6"), "?\x83\xD3");  // ヷ is not in the code page
}

// Runs of ASCII of every length around the eight bytes tested at once, between
// double-byte characters, at the start, inside and at the end.
TEST(CodePage, DecodesRunsOfASCIIBetweenDoubleByteCharacters) {
  std::string bytes;
  Text text;
  for (std::size_t length = 0; length <= 20; ++length) {
    bytes += std::string(length, static_cast<char>('a' + length)) + "\x81\x7D";
    text += Text(length, U'a' + static_cast<char32_t>(length)) + U"\u00B1";
    EXPECT_EQ(decodeCodePage(bytes), text) << length;
    EXPECT_EQ(decodeCodePage(bytes + "0.0065\r\n"), text + U"0.0065\r\n") << length;
    EXPECT_EQ(decodeCodePage("\x83\xD3" + bytes), U"\u03C6" + text) << length;
  }
}

TEST(CodePage, DecodesRunsThatRepeatOrAlternate) {
  EXPECT_EQ(decodeCodePage("a\x81\x7D"
                           "b\x83\xD3"
                           "c\x81\x7D"
                           "d\x81\x7D\x83\xD3"
                           "e\x81\x7D\x83\xD3"),
            U"a\u00B1b\u03C6c\u00B1d\u00B1\u03C6e\u00B1\u03C6");
  EXPECT_EQ(decodeCodePage("\x81 \x81 \x81"), U"\uFFFD \uFFFD \uFFFD");
}

TEST(CodePage, DecodesBytesThatAreNoCharacterToTheReplacementCharacter) {
  EXPECT_EQ(decodeCodePage("a\x81"), U"a\uFFFD");       // a lead byte cut off at the end
  EXPECT_EQ(decodeCodePage("\x81\x20x"), U"\uFFFD x");  // a lead byte without a trail byte
  EXPECT_EQ(decodeCodePage(""), U"");
}

}  // namespace
}  // namespace diadim
