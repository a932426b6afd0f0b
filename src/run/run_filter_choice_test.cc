// Token 14 "?": the run asks for tokens 11 to 14 once the drawing is read,
// and answers as the command line with the chosen tokens would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "base/failure.h"
#include "choice_run.h"
#include "expect_failure.h"
#include "run/run_filter.h"

namespace diadim {
namespace {

using testing::commandWith;
using testing::fieldsOf;
using testing::MemoryFiles;
using testing::RecordingAsker;

// A run's outcome as the host and the user see it: the answer's bytes, or the
// failure's kind, detail and hint.
struct Outcome {
  std::string bytes;
  // Nothing when the run answered; the tests below take an outcome without a kind for an answer.
  std::optional<FailureKind> kind;
  std::string detail;
  std::string hint;
  // All four members count, so two failed runs are equal only when kind, detail and hint agree,
  // and a failure never equals an answer.
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Only a Failure becomes an outcome; any other exception goes on to the test framework. The files
// are taken by reference, since a caller counts what was read after the run.
Outcome outcomeOf(const SystemString& command, MemoryFiles& files, const ChoiceAsker& ask = {}) {
  try {
    return {computeAnswer(command, files.environment(), ask).bytes, std::nullopt, {}, {}};
  } catch (const Failure& failure) {
    return {{}, failure.kind, detailText(failure), messageText(hintOf(failure), Language::english)};
  }
}

std::ptrdiff_t countOf(const std::vector<FileRole>& read, FileRole role) {
  return std::count(read.begin(), read.end(), role);
}

TEST(RunWithChoice, AnswersAsTheCommandLineWithTheChosenTokens) {
  const struct {
    ChoiceFields chosen;
    const char* tokens11To14;
    // Checked apart from the comparison, which two runs that fail alike would pass as well.
    bool draws = false;
  } cases[] = {
      {fieldsOf("", 0, "4", "g6"), "N 0 4 g6", true},
      {fieldsOf("\u30AD\u30EA", 2, "1", "H7"), "\u30AD\u30EA 2 1 H7", true},
      {fieldsOf("", 3, "2", "h7"), "N 3 2 h7", true},
      {fieldsOf("", 1, "0", "H7/g6"), "N 1 0 H7/g6", true},
      {fieldsOf("", 0, "9999", "+0.1/-0.05"), "N 0 9999 +0.1/-0.05", true},
      // Empty fields: no extra text, no count, no tolerance.
      {fieldsOf("", 0, "", ""), "N 0 0 z", true},
      // Mistakes fail as they would on the command line: a full-width class,
      // a form the tolerance cannot take, a count too large, a class the
      // table lacks, a blank that cuts the extra text in two, and "?" itself,
      // which asks only once.
      {fieldsOf("", 0, "4", "\uFF28\uFF17"), "N 0 4 \uFF28\uFF17"},
      {fieldsOf("", 3, "0", "+0.1/-0.05"), "N 3 0 +0.1/-0.05"},
      {fieldsOf("", 0, "10000", "h7"), "N 0 10000 h7"},
      {fieldsOf("", 0, "0", "H9"), "N 0 0 H9"},
      {fieldsOf("2 \u30AD\u30EA", 0, "0", "h7"), "2 \u30AD\u30EA 0 0 h7"},
      {fieldsOf("", 0, "0", "?"), "N 0 0 ?"},
  };
  for (const auto& c : cases) {
    MemoryFiles asked;
    RecordingAsker designer{c.chosen};
    MemoryFiles plain;
    // The tokens before the "?" do not matter: the chosen fields replace all of tokens 11 to 14
    // before the line is joined and split again. The extra text "2 キリ" thus becomes tokens 11 and
    // 12, and "h7" moves from token 14 to 15.
    const Outcome outcome = outcomeOf(commandWith("N 0 0 ?"), asked, designer.asker());
    EXPECT_EQ(outcome, outcomeOf(commandWith(c.tokens11To14), plain)) << c.tokens11To14;
    EXPECT_EQ(!outcome.kind, c.draws) << c.tokens11To14 << ": " << outcome.detail;
    EXPECT_TRUE(designer.asked) << c.tokens11To14;
    // The drawing is read once; the table at most once, before the window.
    EXPECT_EQ(countOf(asked.read, FileRole::exchangeFile), 1) << c.tokens11To14;
    // computeAnswer runs three times here: the call itself, the trial with empty fields and the
    // one with the chosen fields. The inner two are served from the ChoiceGround, so neither adds
    // a read. The table counts one even for a choice without a class, as it is read before the
    // choice is known.
    EXPECT_EQ(countOf(asked.read, FileRole::fitTable), 1) << c.tokens11To14;
  }
}

TEST(RunWithChoice, TheAnswerReplacesTheDrawingAsItWasRead) {
  FileAsRead asRead;
  asRead.identity = {true, 7, 42, 100, 5};
  const RunEnvironment environment{
      [] { return SystemPath{encodeArgument(U"d")}; },
      [&](const SystemPath&, std::size_t, FileRole role) -> FileContent {
        // Only the drawing is given this identity, so an answer that has it took it from the read
        // of the drawing.
        return role == FileRole::exchangeFile ? FileContent{testing::kExampleDrawing, asRead}
                                              : FileContent{testing::kChoiceFits};
      }};
  RecordingAsker designer{fieldsOf("", 0, "4", "g6")};
  const Answer answer = computeAnswer(commandWith("N 0 0 ?"), environment, designer.asker());
  EXPECT_EQ(answer.exchangeFile.identity, asRead.identity);
  EXPECT_EQ(answer.hostBytes, testing::kExampleDrawing);
  // The ground holds no path of the drawing: the inner run joins it again from the kept directory
  // and the exchange file's token, and must arrive at the same one.
  EXPECT_EQ(answer.exchangeFilePath,
            computeAnswer(commandWith("N 0 4 g6"), environment).exchangeFilePath);
  ASSERT_TRUE(designer.asked);
  EXPECT_EQ(designer.asked->exchangeFile.bytes, testing::kExampleDrawing);
  EXPECT_EQ(designer.asked->fitTable, testing::kChoiceFits);
}

// The trial run with empty fields throws before the table is read or the designer asked, so its
// failure is the one a line with "z" as token 14 gives.
TEST(RunWithChoice, AFaultNoChoiceCanCureFailsBeforeTheWindow) {
  std::string hp4AboveHp2 = testing::kExampleDrawing;
  // Both strings are 12 characters long, so the rest of the drawing stays as it is. If the example
  // no longer held the text, replace would throw at npos rather than leave the drawing unchanged.
  hp4AboveHp2.replace(hp4AboveHp2.find("hp4   130 70"), 12, "hp4   115 90");
  const struct {
    const char* name;
    std::string drawing;
    std::string tokens0To10;
  } cases[] = {
      {"no circle", testing::drawingWithCircle("cx"), "drawing.txt 2 2 0 0 0 0 1 3 15 0"},
      {"no radius", testing::drawingWithCircle("ci 100 50 0"), "drawing.txt 2 2 0 0 0 0 1 3 15 0"},
      {"hp4 above hp2", hp4AboveHp2, "drawing.txt 2 2 0 0 0 0 1 3 15 0"},
      {"token 3", testing::kExampleDrawing, "drawing.txt 2 2 x 0 0 0 1 3 15 0"},
  };
  for (const auto& c : cases) {
    MemoryFiles asked{c.drawing};
    RecordingAsker designer{fieldsOf("", 0, "0", "h7")};
    MemoryFiles plain{c.drawing};
    const Outcome outcome = outcomeOf(
        encodeArgument(fromUtf8(c.tokens0To10 + " N 0 0 ? fits.txt 1 D")), asked, designer.asker());
    EXPECT_TRUE(outcome.kind) << c.name;
    EXPECT_EQ(outcome,
              outcomeOf(encodeArgument(fromUtf8(c.tokens0To10 + " N 0 0 z fits.txt 1 D")), plain))
        << c.name;
    EXPECT_FALSE(designer.asked) << c.name;
  }
}

// A failure to read the table is kept in the ground and thrown again only when the chosen tokens
// need the table: typed deviations do without it, a class such as h7 does not.
TEST(RunWithChoice, AMissingTableStillAsksAndFailsOnlyAClass) {
  MemoryFiles files{testing::kExampleDrawing, std::nullopt};
  RecordingAsker typed{fieldsOf("", 0, "0", "+0.021/0")};
  EXPECT_FALSE(outcomeOf(commandWith("N 0 0 ?"), files, typed.asker()).kind);
  ASSERT_TRUE(typed.asked && typed.asked->fitTableFailure);
  EXPECT_EQ(typed.asked->fitTableFailure->kind, FailureKind::fileCannotBeOpened);

  MemoryFiles asked{testing::kExampleDrawing, std::nullopt};
  RecordingAsker aClass{fieldsOf("", 0, "0", "h7")};
  MemoryFiles plain{testing::kExampleDrawing, std::nullopt};
  // The stored failure must come out with the same kind, detail and hint as one thrown straight
  // from the read.
  EXPECT_EQ(outcomeOf(commandWith("N 0 0 ?"), asked, aClass.asker()),
            outcomeOf(commandWith("N 0 0 h7"), plain));
}

TEST(RunWithChoice, ACancelFailsWithItsLineAndAnswersNothing) {
  MemoryFiles files;
  RecordingAsker cancelling{std::nullopt};
  std::optional<Failure> failure;
  try {
    // Caught here and not through outcomeOf, because failureLine needs the Failure itself. If
    // nothing is thrown, the optional stays empty and the assertion below ends the test before it
    // is dereferenced.
    computeAnswer(commandWith("N 0 0 ?"), files.environment(), cancelling.asker());
  } catch (const Failure& f) {
    failure = f;
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FailureKind::cancelled);
  EXPECT_EQ(failureLine(*failure), "diadim: cancelled by the user: the drawing is left as it was");
  EXPECT_EQ(failureLine(*failure, Language::japanese),
            "diadim: キャンセルされました (cancelled by the user): 図面は元のままです");
}

TEST(RunWithChoice, OnlyAWholeToken14OfAQuestionMarkAsks) {
  const char* const lines[] = {"? 0 0 h7", "N 0 0 ??", "N 0 0 h7?", "N 0 0 \uFF1F"};
  for (const char* line : lines) {
    MemoryFiles asked;
    RecordingAsker designer{fieldsOf("", 0, "4", "g6")};
    MemoryFiles plain;
    // An asker that is there but not called must leave the outcome as it is without one.
    EXPECT_EQ(outcomeOf(commandWith(line), asked, designer.asker()),
              outcomeOf(commandWith(line), plain))
        << line;
    EXPECT_FALSE(designer.asked) << line;
  }
  // Without an asker (a run in memory, the fuzzer) "?" is a class the table
  // lacks, as it always was.
  MemoryFiles files;
  // The default asker is an empty function and tests false, so computeAnswer goes straight on to
  // the answer with "?" as token 14.
  EXPECT_TRUE(
      testing::failsWith([&] { computeAnswer(commandWith("N 0 0 ?"), files.environment()); },
                         FailureKind::subscriptOutOfRange));
}

}  // namespace
}  // namespace diadim
