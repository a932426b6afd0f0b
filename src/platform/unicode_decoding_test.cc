#include "platform/unicode_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace diadim {
namespace {

TEST(DecodeUtf8, ReadsValidUtf8AndRefusesAnythingElseStrictly) {
  const struct {
    std::string bytes;
    std::optional<Text> strictly;
    std::optional<Text> leniently;  // nothing where the systems differ
  } cases[] = {
      {"", U"", U""},
      {"h7/30", U"h7/30", U"h7/30"},
      {"\xC2\xB1"
       "0.0065",
       U"\u00B10.0065", U"\u00B10.0065"},                                          // ±
      {"\xE7\xA9\xB4\xF0\x9F\x98\x80", U"\u7A74\U0001F600", U"\u7A74\U0001F600"},  // 穴 😀
      {"a\x81"
       "b",
       std::nullopt, U"a\uFFFDb"},                   // a code page 932 lead byte
      {"\xC0\x80", std::nullopt, std::nullopt},      // an overlong NUL
      {"\xED\xA0\x80", std::nullopt, std::nullopt},  // an encoded surrogate
      {"a\xE7\xA9", std::nullopt, U"a\uFFFD"},       // cut off at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeUtf8Strictly(c.bytes), c.strictly) << c.bytes;
    const Text lenient = decodeUtf8(c.bytes);
    if (c.leniently) {
      EXPECT_EQ(lenient, *c.leniently) << c.bytes;
    } else {
      EXPECT_EQ(lenient.find_first_not_of(U'\uFFFD'), Text::npos) << c.bytes;
    }
  }
}

// The characters between the ASCII are decoded run by run; a character cut by
// ASCII is no character, and a byte order mark inside the text stays one.
TEST(DecodeUtf8Strictly, ReadsTheTextBetweenItsAsciiAsAWhole) {
  const struct {
    std::string bytes;
    std::optional<Text> text;
  } cases[] = {
      {"C9/3/+0.085\r\njs6/3/\xC2\xB1"
       "0.003/\xC2\xB1"
       "0.003\r\n",
       U"C9/3/+0.085\r\njs6/3/\u00B10.003/\u00B10.003\r\n"},
      {"\xC2\xB1\xE7\xA9\xB4 abcdefgh \xF0\x9F\x98\x80", U"\u00B1\u7A74 abcdefgh \U0001F600"},
      {"a\xEF\xBB\xBF"
       "b",
       U"a\uFEFFb"},
      {"\xEF\xBB\xBF", U"\uFEFF"},
      {"0123456789\xE7\xA9"
       "b",
       std::nullopt},
      {"\xE7"
       "a\xA9\xB4",
       std::nullopt},
      {"abcdefgh\xC2\xB1\x81", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeUtf8Strictly(c.bytes), c.text) << c.bytes;
  }
}

// The bytes of a literal, NULs included.
template <std::size_t size>
std::string bytes(const char (&literal)[size]) {
  return std::string(literal, size - 1);
}

TEST(DecodeUtf16, ReadsEitherByteOrder) {
  const struct {
    std::string littleEndian;
    std::string bigEndian;
    Text text;
  } cases[] = {
      {bytes("h\0"
             "7\0"),
       bytes("\0h\0"
             "7"),
       U"h7"},
      {bytes("\xB1\0"
             "0\0"),
       bytes("\0\xB1\0"
             "0"),
       U"\u00B10"},
      {bytes("\x74\x7A\x3D\xD8\x00\xDE"), bytes("\x7A\x74\xD8\x3D\xDE\x00"), U"\u7A74\U0001F600"},
      {bytes("\x3D\xD8"
             "a\0"),
       bytes("\xD8\x3D\0a"), U"\uFFFDa"},          // a lone surrogate
      {bytes("a\0b"), bytes("\0ab"), U"a\uFFFD"},  // a last odd byte
      {"", "", U""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeUtf16(c.littleEndian, ByteOrder::littleEndian), c.text) << toUtf8(c.text);
    EXPECT_EQ(decodeUtf16(c.bigEndian, ByteOrder::bigEndian), c.text) << toUtf8(c.text);
  }
}

}  // namespace
}  // namespace diadim
