/*
 * Checks how the user's language is derived: first which locale variable names the messages
 * locale, then which locale names and Windows language identifiers mean Japanese. The tested
 * functions take their inputs as arguments, so no test changes the environment or depends on the
 * machine's settings.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

namespace diadim {
namespace {

TEST(ProcessUserLanguage, TheMessagesLocaleComesFromLcAllThenLcMessagesThenLang) {
  EXPECT_EQ(messagesLocaleName("ja_JP.UTF-8", "C", "C"), "ja_JP.UTF-8");
  // An empty value counts as unset, as null does, and the next variable decides.
  EXPECT_EQ(messagesLocaleName("", "ja_JP.UTF-8", "C"), "ja_JP.UTF-8");
  EXPECT_EQ(messagesLocaleName(nullptr, nullptr, "ja_JP.UTF-8"), "ja_JP.UTF-8");
  // The first value that is set wins even when it is not Japanese.
  EXPECT_EQ(messagesLocaleName("C.UTF-8", nullptr, "ja_JP.UTF-8"), "C.UTF-8");
  EXPECT_EQ(messagesLocaleName(nullptr, "", ""), "C");
  EXPECT_EQ(messagesLocaleName(nullptr, nullptr, nullptr), "C");
}

// "jv_ID" and "japanese" rule out a match on the first letter or on the bare prefix "ja": the
// language code has to end at "_", ".", "@" or the end of the name.
TEST(ProcessUserLanguage, JapaneseForTheLocalesOfJapanese) {
  const struct {
    const char* name;
    Language language;
  } cases[] = {
      {"ja_JP.UTF-8", Language::japanese},
      {"ja_JP.SJIS", Language::japanese},
      {"ja", Language::japanese},
      {"ja.UTF-8", Language::japanese},
      {"ja_JP@cjknarrow", Language::japanese},
      {"C", Language::english},
      {"C.UTF-8", Language::english},
      {"POSIX", Language::english},
      {"en_US.UTF-8", Language::english},
      {"jv_ID", Language::english},
      {"japanese", Language::english},
      {"", Language::english},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(languageOfLocaleName(c.name), c.language) << c.name;
  }
}

// The low ten bits of an identifier hold the primary language, 0x11 for Japanese: 0x0411 & 0x3FF
// is 0x11, while 0x0412 gives 0x12.
TEST(ProcessUserLanguage, JapaneseForTheWindowsLanguageIdsOfJapanese) {
  const struct {
    unsigned short id;
    Language language;
  } cases[] = {
      {0x0411, Language::japanese},  // ja-JP
      {0x0011, Language::japanese},  // Japanese, neutral
      {0x0409, Language::english},   // en-US
      {0x0809, Language::english},   // en-GB
      {0x0412, Language::english},   // ko-KR
      {0x0804, Language::english},   // zh-CN
      {0x0000, Language::english},   // neutral
  };
  for (const auto& c : cases) {
    EXPECT_EQ(languageOfLanguageId(c.id), c.language) << std::hex << c.id;
  }
}

}  // namespace
}  // namespace diadim
