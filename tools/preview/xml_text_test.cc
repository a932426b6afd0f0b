/*
 * Compares xmlText with the expected UTF-8 for a table of inputs, one call per row.
 */
#include "xml_text.h"

#include <gtest/gtest.h>

namespace diadim::preview {
namespace {

TEST(XmlText, EscapesMarkupAndKeepsEveryOtherCharacterAsUtf8) {
  // Input that already holds an entity is escaped again: its ampersand becomes an entity and
  // "amp;" stays as plain text.
  const struct {
    const char32_t* text;
    const char* xml;
  } cases[] = {
      {U"φ25", "φ25"},
      {U"±0.0065", "±0.0065"},
      {U"１０．５キリ\u3000ｷﾘ", "１０．５キリ\u3000ｷﾘ"},
      {U"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"},
      {U"&amp;", "&amp;amp;"},
      {U"tab\tkept", "tab\tkept"},
      {U"\u0001\u001F\uFFFE", "\uFFFD\uFFFD\uFFFD"},
      {U"\U0001F600", "\U0001F600"},
      {U"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xmlText(c.text), c.xml);
  }
}

}  // namespace
}  // namespace diadim::preview
