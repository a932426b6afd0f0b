#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace diadim {

namespace {

// Files, paths and the command line are all in the system's ANSI code page, so
// every other test relies on the tests running in the users' code page.
TEST(CodePageWin32, TheSystemCodePageIsJapanese) {
  EXPECT_EQ(GetACP(), 932u) << "run the tests in code page 932 (under Wine: LANG=ja_JP.UTF-8)";
  EXPECT_EQ(encodeCodePage(U"\uFF11"), "\x82\x50");
}

TEST(CodePageWin32, MakesNoBestFitGuesses) {
  // The system would write these as look-alikes (a backslash for the yen sign,
  // e for e acute): the answer would then hold characters the text did not.
  EXPECT_EQ(encodeCodePage(U"\u00A5\u00E9\u0101"), "???");
}

TEST(CodePageWin32, ReplacesCharacterByCharacterInMixedText) {
  const Text loneSurrogate(1, char32_t{0xD800});
  EXPECT_EQ(encodeCodePage(U"a\U0001F600\uFF11" + loneSurrogate + U"z"), "a?\x82\x50?z");
  EXPECT_EQ(decodeCodePage("\x82\x50\x81 \x82\x51\x82"), U"\uFF11\uFFFD \uFF12\uFFFD");
}

}  // namespace
}  // namespace diadim

#endif
