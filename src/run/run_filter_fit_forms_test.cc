// The forms of the fit class token through the whole run: the records the
// answer draws for each, on either side of hp4 and at scale 2, and the
// failures of the forms that do not hold, reported where the fit is selected.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/failure.h"
#include "platform/code_page.h"
#include "run/run_filter.h"

namespace diadim {
namespace {

// The example drawing: circle of diameter 25, hp2 (115, 70), hp3 x 130; label
// text type 2 (width 3.5, gap 0.75, height 3.5), tolerance text type 1 (width
// 2.5, height 2.5), text lift 1. The label φ25 is 11 wide.
std::string drawing(const std::string& hp4X = "130", const std::string& scale = "1",
                    const std::string& circle = "ci 100 50 12.5") {
  return "hcw 2.5 3.5 5\r\nhcd 0.5 0.75 1\r\nhch 2.5 3.5 5\r\nlg1\r\nly3\r\nhs 1 " + scale +
         " 5\r\n" + circle + "\r\nhp1  0 0\r\nhp2  115 70\r\nhp3   130 70\r\nhp4   " + hp4X +
         " 70\r\n";
}

const std::string kFits =
    "code/size bound/upper/lower\r\nh7/30/0/-0.021\r\nH7/30/+0.021/0\r\ng6/30/-0.007/-0.020\r\n"
    "6j/30/ /\x81\x7D"
    "0.0065\r\n7J/30/+0.012/-0.009\r\n";

// The answer's lines (UTF-8, without their line ends), or the failure. The fit
// table, when there is one, is fits.txt beside the drawing; every file the
// run opens is noted.
struct RunResult {
  std::vector<std::string> lines;
  std::optional<Failure> failure;
  std::vector<FileRole> opened;
};

// Tokens 3 to 11 of the command line: the label's width mode, the extra
// text's placement, ..., the extra text.
const std::string kLabelTokens = "0 0 0 0 1 3 15 0 N";

RunResult run(const std::string& fitClass, const std::string& drawingText,
              const std::optional<std::string>& fits = kFits,
              const std::string& labelTokens = kLabelTokens) {
  RunResult result;
  const RunEnvironment environment{
      [] { return SystemPath{encodeArgument(U"d")}; },
      [&](const SystemPath& path, std::size_t, FileRole role) -> std::string {
        result.opened.push_back(role);
        if (role == FileRole::exchangeFile) {
          return drawingText;
        }
        if (fits) {
          return *fits;
        }
        fail(FailureKind::fileCannotBeOpened, MessageId::fileCannotBeRead,
             {nested("file", fileNamed(path, role)),
              nested("reason", {MessageId::reasonNoSuchFile})});
      }};
  try {
    const Answer answer =
        computeAnswer(encodeArgument(fromUtf8("drawing.txt 2 2 " + labelTokens + " 0 0 " +
                                              fitClass + " fits.txt 1 \u03C6")),
                      environment);
    const std::string text = toUtf8(decodeCodePage(answer.bytes));
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      result.lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
  } catch (const Failure& failure) {
    result.failure = failure;
  }
  return result;
}

// The lines that differ between the forms: the shelf, the upper and the
// lower deviation, the class label and the diameter label.
struct Records {
  std::string shelf, upper, lower, classLabel, label;
};

Records recordsOf(const RunResult& r) {
  return {r.lines.at(8), r.lines.at(9), r.lines.at(10), r.lines.at(12), r.lines.at(13)};
}

TEST(FitForms, EachFormDrawsItsRecords) {
  const std::string right = drawing();
  const std::string left = drawing("90");
  const std::string scale2 = drawing("130", "2");
  const struct {
    const char* token;
    std::string drawingText;
    Records records;
  } cases[] = {
      // Deviations as typed, no class label; the shelf reaches 0.5 behind the
      // label plus the wider deviation in the host's pitch.
      {"+0.1/-0.05",
       right,
       {"115 70 150.25 70", "ch 141.5 73.7 1130 0  \"+0.1", "ch 141.5 71 1130 0  \"-0.05", "",
        "ch 130 71 1130 0  \"\u03C625"}},
      {"+0.021/0",
       right,
       {"115 70 152 70", "ch 141.5 73.7 1130 0  \"+0.021", "ch 141.5 71 1130 0  \"0", "",
        "ch 130 71 1130 0  \"\u03C625"}},
      {"0/-0.021",
       right,
       {"115 70 152 70", "ch 141.5 73.7 1130 0  \"0", "ch 141.5 71 1130 0  \"-0.021", "",
        "ch 130 71 1130 0  \"\u03C625"}},
      {"-0.02/-0.05",
       right,
       {"115 70 150.25 70", "ch 141.5 73.7 1130 0  \"-0.02", "ch 141.5 71 1130 0  \"-0.05", "",
        "ch 130 71 1130 0  \"\u03C625"}},
      {"+.5/-.5",
       right,
       {"115 70 146.75 70", "ch 141.5 73.7 1130 0  \"+.5", "ch 141.5 71 1130 0  \"-.5", "",
        "ch 130 71 1130 0  \"\u03C625"}},
      // One text, centred on the label's height, as a js row's.
      {"\u00B10.05",
       right,
       {"115 70 151.5 70", "", "ch 141.5 71.5 1130 0  \"\u00B10.05", "",
        "ch 130 71 1130 0  \"\u03C625"}},
      // Both labels, no deviations; the width counts the token's characters.
      {"H7/g6",
       right,
       {"115 70 159 70", "", "", "ch 141.2 71 1130 0  \"H7/g6", "ch 130 71 1130 0  \"\u03C625"}},
      {"H7/6j",
       right,
       {"115 70 161.5 70", "", "", "ch 141.2 71 1130 0  \"H7/js6", "ch 130 71 1130 0  \"\u03C625"}},
      {"H7/js6",
       right,
       {"115 70 162.75 70", "", "", "ch 141.2 71 1130 0  \"H7/js6",
        "ch 130 71 1130 0  \"\u03C625"}},
      // Left of hp4: the texts end at hp4; typed deviations stand as on the
      // right, the label where the shelf begins.
      {"+0.1/-0.05",
       left,
       {"69.75 70 115 70", "ch 81.25 73.7 1090 0  \"+0.1", "ch 81.25 71 1090 0  \"-0.05", "",
        "ch 69.75 71 1130 0  \"\u03C625"}},
      {"\u00B10.05",
       left,
       {"68.5 70 115 70", "", "ch 80 71.5 1090 0  \"\u00B10.05", "",
        "ch 68.5 71 1130 0  \"\u03C625"}},
      {"H7/g6",
       left,
       {"61 70 115 70", "", "", "ch 72 71 1090 0  \"H7/g6", "ch 60.8 71 1130 0  \"\u03C625"}},
      // Scale 2 doubles every paper distance.
      {"+0.1/-0.05",
       scale2,
       {"115 70 170.5 70", "ch 153 77.4 1130 0  \"+0.1", "ch 153 72 1130 0  \"-0.05", "",
        "ch 130 72 1130 0  \"\u03C625"}},
      {"\u00B10.05",
       scale2,
       {"115 70 173 70", "", "ch 153 73 1130 0  \"\u00B10.05", "", "ch 130 72 1130 0  \"\u03C625"}},
      {"H7/g6",
       scale2,
       {"115 70 188 70", "", "", "ch 152.4 72 1130 0  \"H7/g6", "ch 130 72 1130 0  \"\u03C625"}},
  };
  for (const auto& c : cases) {
    const RunResult r = run(c.token, c.drawingText);
    ASSERT_FALSE(r.failure) << c.token << ": " << failureLine(*r.failure);
    const Records got = recordsOf(r);
    EXPECT_EQ(got.shelf, c.records.shelf) << c.token;
    EXPECT_EQ(got.upper, c.records.upper) << c.token;
    EXPECT_EQ(got.lower, c.records.lower) << c.token;
    EXPECT_EQ(got.classLabel, c.records.classLabel) << c.token;
    EXPECT_EQ(got.label, c.records.label) << c.token;
  }
}

TEST(FitForms, TheExtraTextWidensTheLabel) {
  // The class label and the deviations begin behind the extra text, on either
  // side, and the shelf reaches under all of it.
  const std::string right = drawing();
  const std::string left = drawing("90");
  const std::string scale2 = drawing("130", "2");
  const struct {
    const char* labelTokens;
    std::string drawingText;
    const char* shelf;
    const char* classLabel;
  } cases[] = {
      // Without an extra text the label is φ25, 11 wide.
      {"0 0 0 0 1 3 15 0 N", right, "115 70 155.25 70", "ch 141.2 71 1130 0  \"h7"},
      // Two two-byte characters: 3.5 + 0.75 each.
      {"0 1 0 0 1 3 15 0 \u30AD\u30EA", right, "115 70 163.75 70", "ch 149.7 71 1130 0  \"h7"},
      {"0 0 0 0 1 3 15 0 \u30AD\u30EA", right, "115 70 163.75 70", "ch 149.7 71 1130 0  \"h7"},
      // One-byte characters, ASCII and half-width katakana: 1.75 + 0.75 each;
      // the × of 4× takes two bytes.
      {"0 0 0 0 1 3 15 0 4\u00D7", right, "115 70 162 70", "ch 147.95 71 1130 0  \"h7"},
      {"0 1 0 0 1 3 15 0 \uFF77\uFF98", right, "115 70 160.25 70", "ch 146.2 71 1130 0  \"h7"},
      // Wide: the number and mark widened, the extra text counted as it is.
      {"1 1 0 0 1 3 15 0 \u30AD\u30EA", right, "115 70 173.25 70", "ch 159.2 71 1130 0  \"h7"},
      // Another width mode gives the label no width, with or without it.
      {"2 1 0 0 1 3 15 0 \u30AD\u30EA", right, "115 70 144.25 70", "ch 130.2 71 1130 0  \"h7"},
      {"0 1 0 0 1 3 15 0 \u30AD\u30EA", left, "56.25 70 115 70", "ch 75.75 71 1090 0  \"h7"},
      {"0 1 0 0 1 3 15 0 \u30AD\u30EA", scale2, "115 70 197.5 70", "ch 169.4 72 1130 0  \"h7"},
  };
  for (const auto& c : cases) {
    const RunResult r = run("h7", c.drawingText, kFits, c.labelTokens);
    ASSERT_FALSE(r.failure) << c.labelTokens << ": " << failureLine(*r.failure);
    EXPECT_EQ(recordsOf(r).shelf, c.shelf) << c.labelTokens;
    EXPECT_EQ(recordsOf(r).classLabel, c.classLabel) << c.labelTokens;
  }
}

TEST(FitForms, TypedDeviationsNeverOpenTheFitTable) {
  for (const char* token : {"+0.1/-0.05", "\u00B10.05", "0/0", "h7/", "\u00B1x"}) {
    const RunResult r = run(token, drawing(), std::nullopt);
    EXPECT_EQ(r.opened, std::vector<FileRole>{FileRole::exchangeFile}) << token;
  }
  EXPECT_EQ(run("H7/g6", drawing()).opened,
            (std::vector<FileRole>{FileRole::exchangeFile, FileRole::fitTable}));
}

TEST(FitForms, FormsThatDoNotHoldFail) {
  const std::string many(400, '9');
  const struct {
    std::string token;
    FailureKind kind;
    const char* words;
    MessageId hint = MessageId::hintToleranceForms;
  } cases[] = {
      {"0/0", FailureKind::invalidArgument,
       "token 14 (tolerance): the upper deviation \"0\" is not greater than the lower one \"0\""},
      {"-0.05/+0.1", FailureKind::invalidArgument,
       "the upper deviation \"-0.05\" is not greater than the lower one \"+0.1\""},
      {"+0/-0", FailureKind::invalidArgument, "is not greater"},
      {"\u00B10", FailureKind::invalidArgument,
       "token 14 (tolerance) \"\u00B10\" is no tolerance: \u00B10 gives no deviation"},
      {"\u00B10.000", FailureKind::invalidArgument, "no deviation"},
      {"\u00B1+0.05", FailureKind::invalidArgument,
       "\"\u00B1+0.05\" is no tolerance: \u00B1 is followed by a number without a sign"},
      {"\u00B1", FailureKind::invalidArgument, "no tolerance"},
      {"h7/", FailureKind::invalidArgument, "\"h7/\" has nothing after its \"/\""},
      {"/g6", FailureKind::invalidArgument, "\"/g6\" has nothing before its \"/\""},
      {"h7/g6/x", FailureKind::invalidArgument, "\"h7/g6/x\" holds more than one \"/\""},
      {"0.1/-abc", FailureKind::invalidArgument, "but \"-abc\" is no number"},
      // More digits than a drawing shows: 15 significant ones and 6 decimals at most.
      {many + "/0", FailureKind::invalidArgument,
       "the upper deviation of token 14 (tolerance) \"999", MessageId::hintDeviationDigits},
      {"0/-" + many, FailureKind::invalidArgument,
       "the lower deviation of token 14 (tolerance) \"-999", MessageId::hintDeviationDigits},
      {"\u00B1" + many, FailureKind::invalidArgument, "the deviation of token 14 (tolerance)",
       MessageId::hintDeviationDigits},
      {"+0.0000005/0", FailureKind::invalidArgument,
       "\"+0.0000005\" has more digits than a drawing shows", MessageId::hintDeviationDigits},
      {"1234567890123456/0", FailureKind::invalidArgument, "at most 15 significant digits",
       MessageId::hintDeviationDigits},
      {"\u00B10.1000000", FailureKind::invalidArgument, "and 6 decimals",
       MessageId::hintDeviationDigits},
  };
  for (const auto& c : cases) {
    const RunResult r = run(c.token, drawing(), std::nullopt);
    ASSERT_TRUE(r.failure) << c.token;
    EXPECT_EQ(r.failure->kind, c.kind) << c.token;
    EXPECT_NE(detailText(*r.failure).find(c.words), std::string::npos)
        << c.token << ": " << detailText(*r.failure);
    // What to do next shows the forms, wherever the token is judged.
    if (c.kind == FailureKind::invalidArgument) {
      EXPECT_EQ(hintOf(*r.failure).id, c.hint) << c.token;
    }
  }
  for (const char* longest : {"+123456789.123456/0", "0/-0.000001", "\u00B1000000000000000.05"}) {
    EXPECT_FALSE(run(longest, drawing(), std::nullopt).failure) << longest;
  }
}

// Each class of a combined fit is looked up as a class alone, the first
// before the second, and fails as one where the table has no row for it.
TEST(FitForms, ACombinedFitFailsAtAClassTheTableLacks) {
  const struct {
    const char* token;
    const char* words;
  } cases[] = {
      {"H7/x9", "has no row of class \"x9\""},
      {"X9/q7", "has no row of class \"X9\""},
  };
  for (const auto& c : cases) {
    const RunResult r = run(c.token, drawing());
    ASSERT_TRUE(r.failure) << c.token;
    EXPECT_EQ(r.failure->kind, FailureKind::subscriptOutOfRange) << c.token;
    EXPECT_NE(detailText(*r.failure).find(c.words), std::string::npos)
        << c.token << ": " << detailText(*r.failure);
  }
}

// A fit is written hole first (upper case), shaft second (lower case), and
// judged so before either class is looked up: G6 is not in the table.
TEST(FitForms, ACombinedFitIsAHoleBeforeAShaft) {
  for (const char* token : {"H7/g6", "7J/g6", "H7/6j"}) {
    const RunResult r = run(token, drawing());
    EXPECT_FALSE(r.failure) << token << ": " << failureLine(*r.failure);
  }
  for (const char* token : {"h7/g6", "g6/H7", "H7/G6", "1e-3/0", "6j/h7"}) {
    const RunResult r = run(token, drawing());
    ASSERT_TRUE(r.failure) << token;
    EXPECT_EQ(r.failure->kind, FailureKind::invalidArgument) << token;
    EXPECT_EQ(detailText(*r.failure), "token 14 (tolerance) \"" + std::string(token) +
                                          "\" is no fit of a hole and a shaft: the hole's class "
                                          "(upper case) comes first, the shaft's (lower case) "
                                          "after the \"/\"");
    EXPECT_EQ(hintOf(*r.failure).id, MessageId::hintHoleBeforeShaft) << token;
  }
}

TEST(FitForms, ABadRecordIsReportedBeforeTheToken) {
  const RunResult r = run("0/0", drawing("130", "1", "ci 100 50"), std::nullopt);
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->kind, FailureKind::subscriptOutOfRange) << detailText(*r.failure);
}

}  // namespace
}  // namespace diadim
