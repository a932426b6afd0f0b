/*
 * Puts each catalogue entry through the shared check, then calls runPreview with command lines in
 * both languages and compares the exit status and the text it returns.
 */
#include "preview_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue_checks.h"
#include "preview.h"

namespace diadim::preview {
namespace {

TEST(PreviewTexts, EveryTextIsInBothLanguages) {
  for (const PreviewText text : allPreviewTexts()) {
    testing::expectSoundEntry(catalogueEntry(text),
                              "preview text " + std::to_string(static_cast<int>(text)));
  }
}

// What diadim-preview tells the user, in the language asked for: the help on
// the standard output, a refused command line and a file it cannot read on
// the error stream.
TEST(PreviewTexts, PreviewAnswersInTheUsersLanguage) {
  const struct {
    std::vector<std::string> arguments;
    Language language;
    int exitStatus;
    const char* begins;
  } cases[] = {
      {{"--help"},
       Language::japanese,
       0,
       "使い方: diadim-preview 図面 結果 [-o 出力.svg]\nホストの図面に"},
      {{"-h"}, Language::english, 0, "usage: diadim-preview DRAWING ANSWER [-o OUT.svg]\nDraws"},
      {{"drawing.txt"},
       Language::japanese,
       1,
       "diadim-preview: 図面と結果の 2 つのファイルを指定してください\n使い方: diadim-preview"},
      {{"a.txt", "b.txt", "-o"}, Language::english, 1, "diadim-preview: -o needs one file name\n"},
      {{"no-such-drawing.txt", "no-such-answer.txt", "-o", "x.svg"},
       Language::japanese,
       1,
       "diadim-preview: "},
  };
  for (const auto& c : cases) {
    const PreviewResult result = runPreview(c.arguments, c.language);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << c.begins;
    // The exit status picks the stream, so a message sent to the wrong one fails too.
    const std::string shown =
        toUtf8(c.exitStatus == 0 ? result.standardOutput : result.standardError);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(shown.rfind(c.begins, 0), 0u) << shown;
  }
  // The last case above compares only the program's name; the reason for the failure stands at the
  // end of the line and is looked for here.
  const std::string missing =
      toUtf8(runPreview({"no-such-drawing.txt", "answer.txt", "-o", "x.svg"}, Language::japanese)
                 .standardError);
  EXPECT_NE(missing.find("（ファイルを開けません）\n"), std::string::npos) << missing;
}

}  // namespace
}  // namespace diadim::preview
