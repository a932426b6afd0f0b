// Token 12, how a tolerance is written, through the whole run: the records
// each style draws for each form of token 14, or the failure where the fit is
// selected.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "example_run.h"
#include "platform/code_page.h"
#include "run/run_filter.h"

namespace diadim {
namespace {

const std::string kFits = testing::kFitTableHeading +
                          "h7/30/0/-0.021\r\nH7/30/+0.021/0\r\ng6/30/-0.007/-0.020\r\n"
                          "6j/30/ /\x81\x7D"
                          "0.0065\r\nx7/30/+21um/0\r\n";

// The answer's lines from the shelf on (UTF-8), or the failure's kind.
struct Outcome {
  std::vector<std::string> lines;
  std::optional<FailureKind> kind;
};

bool isLineRecord(const std::string& line) {
  return !line.empty() && line[0] != 'c';
}

// The line records of tall parentheses as one line: their count, where the
// first begins and where the last ends (the arcs' shape is tested where they
// are placed).
std::vector<std::string> withArcsShortened(const std::vector<std::string>& lines) {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t end = i + 1;
    while (i > 0 && end < lines.size() && isLineRecord(lines[i]) && isLineRecord(lines[end])) {
      ++end;
    }
    const std::string& last = lines[end - 1];
    const std::size_t secondBlank = last.find(' ', last.find(' ') + 1);
    shown.push_back(end == i + 1
                        ? lines[i]
                        : std::to_string(end - i) + " lines from " +
                              lines[i].substr(0, lines[i].find(' ', lines[i].find(' ') + 1)) +
                              " to " + last.substr(secondBlank + 1));
    i = end;
  }
  return shown;
}

Outcome run(const std::string& style, const std::string& fitClass,
            const std::string& drawing = testing::kExampleDrawing) {
  const RunEnvironment environment{
      [] { return SystemPath{encodeArgument(U"d")}; },
      [&](const SystemPath&, std::size_t, FileRole role) -> std::string {
        return role == FileRole::exchangeFile ? drawing : kFits;
      }};
  Outcome outcome;
  try {
    const Answer answer =
        computeAnswer(encodeArgument(fromUtf8("drawing.txt 2 2 0 0 0 0 1 3 15 0 N " + style +
                                              " 0 " + fitClass + " fits.txt 1 \u03C6")),
                      environment);
    const std::string text = toUtf8(decodeCodePage(answer.bytes));
    std::vector<std::string> lines;
    for (std::size_t start = text.find("115 70 "); start + 2 < text.size();) {
      const std::size_t end = text.find("\r\n", start);
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    outcome.lines = withArcsShortened(lines);
  } catch (const Failure& failure) {
    outcome.kind = failure.kind;
  }
  return outcome;
}

TEST(ToleranceStyles, EachStyleDrawsWhatItsFormTakesOrFails) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* style;
    const char* fitClass;
    Lines lines;
    std::optional<FailureKind> kind = std::nullopt;
  };
  const Case cases[] = {
      {"0",
       "h7",
       {"115 70 155.25 70", "ch 145.75 73.7 1130 0  \"0", "ch 145.75 71 1130 0  \"-0.021", "cn2",
        "ch 141.2 71 1130 0  \"h7", "ch 130 71 1130 0  \"\u03C625"}},
      // The class alone: still looked up, its deviation lines empty.
      {"1",
       "h7",
       {"115 70 147.75 70", "", "", "cn2", "ch 141.2 71 1130 0  \"h7",
        "ch 130 71 1130 0  \"\u03C625"}},
      // In parentheses as tall as both lines, ")" behind the wider text in
      // the host's pitch.
      {"2",
       "h7",
       {"115 70 159.75 70", "ch 147.5 73.7 1130 0  \"0", "ch 147.5 71 1130 0  \"-0.021",
        "16 lines from 147 71 to 158 76.2", "cn2", "ch 141.2 71 1130 0  \"h7",
        "ch 130 71 1130 0  \"\u03C625"}},
      {"3",
       "h7",
       {"115 70 159.75 70", "ch 147.5 73.7 1130 0  \"25.000", "ch 147.5 71 1130 0  \"24.979",
        "16 lines from 147 71 to 158 76.2", "cn2", "ch 141.2 71 1130 0  \"h7",
        "ch 130 71 1130 0  \"\u03C625"}},
      // A js row: both limits stacked from its single deviation.
      {"3",
       "6j",
       {"115 70 164 70", "ch 150 73.7 1130 0  \"25.0065", "ch 150 71 1130 0  \"24.9935",
        "16 lines from 149.5 71 to 162.25 76.2", "cn2", "ch 141.2 71 1130 0  \"js6",
        "ch 130 71 1130 0  \"\u03C625"}},
      // The js row's own single deviation keeps text parentheses.
      {"2",
       "6j",
       {"115 70 165.25 70", "", "ch 150 71.5 1130 0  \"\u00B10.0065", "ch 148.25 71.5 1130 0  \"(",
        "ch 163.5 71.5 1130 0  \")", "cn2", "ch 141.2 71 1130 0  \"js6",
        "ch 130 71 1130 0  \"\u03C625"}},
      {"1",
       "H7/g6",
       {"115 70 159 70", "", "", "cn2", "ch 141.2 71 1130 0  \"H7/g6",
        "ch 130 71 1130 0  \"\u03C625"}},
      {"2", "H7/g6", {}, FailureKind::invalidArgument},
      {"3", "H7/g6", {}, FailureKind::invalidArgument},
      {"1", "+0.1/-0.05", {}, FailureKind::invalidArgument},
      {"2", "\u00B10.05", {}, FailureKind::invalidArgument},
      {"4", "h7", {}, FailureKind::invalidArgument},
      {"-0.5", "h7", {}, FailureKind::invalidArgument},
      {"2.5", "h7", {}, FailureKind::invalidArgument},
      // Still looked up: a class the table lacks fails as in style 0.
      {"1", "q7", {}, FailureKind::subscriptOutOfRange},
      // Limit sizes need deviations that are numbers.
      {"3", "x7", {}, FailureKind::typeMismatch},
      // No tolerance: any style draws the same.
      {"9", "z", run("0", "z").lines},
      {"2.5", "z", run("0", "z").lines},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.style, c.fitClass);
    EXPECT_EQ(outcome.kind, c.kind) << c.style << " " << c.fitClass;
    EXPECT_EQ(outcome.lines, c.lines) << c.style << " " << c.fitClass;
  }
}

TEST(ToleranceStyles, ABadRecordIsReportedBeforeTheStyle) {
  std::string drawing = testing::kExampleDrawing;
  drawing.replace(drawing.find("ci 100 50 12.5"), 14, "ci 100 x 12.5");
  EXPECT_EQ(run("4", "h7", drawing).kind, FailureKind::typeMismatch);
}

}  // namespace
}  // namespace diadim
