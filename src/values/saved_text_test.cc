/*
 * Checks which encoding decodeSavedText settles on and what text it makes of the bytes. One table
 * holds marked, unmarked, damaged and empty input with the expected text, and the encoding label
 * identifies a case that does not hold.
 */
#include "values/saved_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"

namespace diadim {
namespace {

// The bytes of a literal, NULs included.
template <std::size_t size>
std::string bytes(const char (&literal)[size]) {
  // The size includes the literal's closing NUL, hence the minus 1. The length must be passed,
  // since a string built from the pointer alone would end at the first zero byte of UTF-16 text.
  return std::string(literal, size - 1);
}

// A mark settles the encoding even when the bytes are damaged: after the UTF-8 mark an invalid
// byte becomes U+FFFD, whereas without a mark it would send the whole text to code page 932.
// Literals are split after some escapes because a hex escape takes in every hex digit that
// follows: \xB1 joined to 0.0065 would read as \xB10.
TEST(DecodeSavedText, TakesTheEncodingFromTheMarkOrFromTheBytes) {
  const struct {
    const char* encoding;
    std::string bytes;
    Text text;
  } cases[] = {
      {"ASCII", "h7/30/0/-0.021", U"h7/30/0/-0.021"},
      {"ASCII with controls, backslash and tilde", "\\~\t\x01\x7F\r\n", U"\\~\t\u0001\u007F\r\n"},
      {"code page 932, ± and kana",
       "6j/30/ /\x81\x7D"
       "0.0065 \x83\x4C\x81\x5B",
       U"6j/30/ /\u00B10.0065 \u30AD\u30FC"},
      {"UTF-8",
       "6j/30/ /\xC2\xB1"
       "0.0065",
       U"6j/30/ /\u00B10.0065"},
      {"UTF-8 behind a long ASCII start",
       "code/size bound\r\n6j/30/ /\xC2\xB1"
       "0.0065",
       U"code/size bound\r\n6j/30/ /\u00B10.0065"},
      {"code page 932 behind a long ASCII start", "code/size bound\r\n\x83\x4C\xB6",
       U"code/size bound\r\n\u30AD\uFF76"},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF"
       "6j/30/ /\xC2\xB1",
       U"6j/30/ /\u00B1"},
      {"UTF-8 mark and ASCII", "\xEF\xBB\xBFh7", U"h7"},
      {"UTF-8 mark, invalid byte", "\xEF\xBB\xBFh\x81", U"h\uFFFD"},
      {"UTF-16 LE with its mark",
       bytes("\xFF\xFEh\0"
             "7\0\xB1\0"),
       U"h7\u00B1"},
      {"UTF-16 BE with its mark",
       bytes("\xFE\xFF\0h\0"
             "7\0\xB1"),
       U"h7\u00B1"},
      {"UTF-16 LE, a lone surrogate and a last odd byte",
       bytes("\xFF\xFE\x3D\xD8"
             "a\0b"),
       U"\uFFFDa\uFFFD"},
      {"UTF-16 BE, a pair of surrogates", bytes("\xFE\xFF\xD8\x3D\xDE\x00"), U"\U0001F600"},
      {"only the mark", "\xFF\xFE", U""},
      {"UTF-8 mark, a character cut off at the end", "\xEF\xBB\xBFh\xE7\xA9", U"h\uFFFD"},
      // Half-width katakana in code page 932 that happen to form UTF-8: the
      // rare table that is taken for UTF-8 (ﾂｱ reads as ±).
      {"half-width kana as UTF-8", "\xC2\xB1", U"\u00B1"},
      {"half-width kana", "\xB6\xC5", U"\uFF76\uFF85"},
      {"empty", "", U""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeSavedText(c.bytes), c.text) << c.encoding;
  }
  // Not UTF-8 without the mark, on either system: a value beyond U+10FFFF.
  const std::string beyondUnicode = "\xF4\x90\x80\x80";
  // The bytes have the shape of a four-byte sequence for 0x110000. Comparing with decodeCodePage
  // itself tests only that this path is taken, not what it makes of them.
  EXPECT_EQ(decodeSavedText(beyondUnicode), decodeCodePage(beyondUnicode));
}

}  // namespace
}  // namespace diadim
