#ifndef _WIN32

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace diadim {
namespace {

// After a lead byte with a trail byte that makes no character, decoding takes
// up again at the next ASCII byte, never with the trail byte as a lead byte.
TEST(CodePagePosix, TakesUpAgainAtTheNextAsciiByteAfterBytesThatAreNoCharacter) {
  EXPECT_EQ(decodeCodePage("\x84\xF1\x64"), U"\uFFFD\uFFFDd");
  EXPECT_EQ(decodeCodePage("\x84\xF1\x64\x81\x7D"), U"\uFFFD\uFFFDd\u00B1");
  EXPECT_EQ(decodeCodePage("\xF1\x64"), U"\uE0E0");
}

}  // namespace
}  // namespace diadim

#endif
