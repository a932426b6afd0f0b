/*
 * Checks the text of a choice by itself, then through a real temporary folder. The round trip and
 * one exact expected text pin the layout, so a changed line name or order shows up here. The
 * damaged texts are set against one good text. The folder test runs as a sequence, in which later
 * reads depend on what earlier steps left in the file.
 */
#include "choice/last_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "choice_run.h"
#include "temporary_directory.h"

namespace diadim {
namespace {

using testing::fieldsOf;

// An empty optional counts as different and is never dereferenced.
bool same(const std::optional<ChoiceFields>& a, const ChoiceFields& b) {
  return a && a->tolerance == b.tolerance && a->form == b.form && a->count == b.count &&
         a->extraText == b.extraText;
}

TEST(LastChoice, TheTextKeepsEveryField) {
  // fieldsOf takes the extra text first and the tolerance last, the other way round from the text.
  // With "=x=" only the line's name is cut off, so further equals signs stay in the value.
  const ChoiceFields cases[] = {
      fieldsOf("", 0, "", ""),
      fieldsOf("\u30AD\u30EA", 2, "4", "H7"),
      fieldsOf("=x=", 3, "9999", "+0.1/-0.05"),
      fieldsOf(" ", 1, "abc", "\uFF28\uFF17 =/"),
  };
  for (const ChoiceFields& fields : cases) {
    const std::optional<std::string> text = lastChoiceText(fields);
    ASSERT_TRUE(text);
    EXPECT_TRUE(same(lastChoiceIn(*text), fields)) << *text;
  }
  EXPECT_EQ(lastChoiceText(fieldsOf("\u30AD\u30EA", 2, "4", "H7")),
            "diadim last choice 1\ntolerance=H7\nform=2\ncount=4\nextra text=\u30AD\u30EA\n");
  // A line end cannot be kept in a line.
  EXPECT_FALSE(lastChoiceText(fieldsOf("a\nb", 0, "", "")));
  EXPECT_FALSE(lastChoiceText(fieldsOf("", 0, "", "h7\r")));
}

TEST(LastChoice, ADamagedTextIsNoChoice) {
  const std::string good = "diadim last choice 1\ntolerance=H7\nform=2\ncount=4\nextra text=\n";
  // Swapped lines fail although every name is present, because each name is matched at its own
  // position.
  const std::string cases[] = {
      "",
      good.substr(0, good.size() - 1),
      good + "more\n",
      "diadim last choice 2\ntolerance=H7\nform=2\ncount=4\nextra text=\n",
      "diadim last choice 1\ntolerance=H7\nform=4\ncount=4\nextra text=\n",
      "diadim last choice 1\ntolerance=H7\nform=\ncount=4\nextra text=\n",
      "diadim last choice 1\ncount=4\ntolerance=H7\nform=2\nextra text=\n",
      "diadim last choice 1\r\ntolerance=H7\r\nform=2\r\ncount=4\r\nextra text=\r\n",
      "diadim last choice 1\ntolerance=H\xFF\nform=2\ncount=4\nextra text=\n",
      std::string("diadim last choice 1\ntolerance=H7\nform=2\0\ncount=4\nextra text=\n", 60),
  };
  // Without this check, a reader that refuses everything would pass the loop below.
  EXPECT_TRUE(lastChoiceIn(good));
  for (const std::string& text : cases) {
    EXPECT_FALSE(lastChoiceIn(text)) << text;
  }
}

TEST(LastChoice, KeptInTheFolderAndReadBack) {
  const testing::TemporaryDirectory folder("diadim-last-choice-");
  const std::optional<SystemPath> path = SystemPath{folder.path().native()};
  EXPECT_FALSE(readLastChoice(path));
  EXPECT_FALSE(readLastChoice(std::nullopt));

  const ChoiceFields first = fieldsOf("", 0, "4", "g6");
  keepLastChoice(path, first);
  EXPECT_TRUE(same(readLastChoice(path), first));
  // A choice that cannot be kept leaves the last one as it was.
  keepLastChoice(path, fieldsOf("a\nb", 0, "", ""));
  EXPECT_TRUE(same(readLastChoice(path), first));
  const ChoiceFields second = fieldsOf("\u30AD\u30EA", 2, "", "H7");
  keepLastChoice(path, second);
  EXPECT_TRUE(same(readLastChoice(path), second));

  // Cut after two lines: the third pass, for "form=", finds no line end in the empty rest.
  folder.write("last-choice.txt", "diadim last choice 1\ntolerance=H7\n");
  EXPECT_FALSE(readLastChoice(path));
  // Neither a folder that is gone nor none at all is a failure.
  keepLastChoice(SystemPath{(folder.path() / "gone").native()}, first);
  keepLastChoice(std::nullopt, first);
}

}  // namespace
}  // namespace diadim
