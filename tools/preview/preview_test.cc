/*
 * Tests the preview at two levels. The RenderPreview tests pass file contents in memory and scan
 * the SVG for elements by class, comparing positions, colours and texts with the records they come
 * from. The RunPreview tests go through the command line with real files in a folder of their own,
 * and check the exit status, the error text and which files exist afterwards. Both levels share
 * one drawing and one answer, so the expected numbers follow from these two constants.
 */
#include "preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "expect_failure.h"
#include "platform/code_page.h"
#include "svg_scan.h"

namespace diadim::preview {
namespace {

using diadim::testing::failsWith;
using testing::Element;
using testing::numberOf;
using testing::scanXml;
using testing::withClass;

// Source literals are UTF-8, but the preview expects code page bytes, and "±" or "φ" differ
// between the two.
std::string cp932(const char* utf8) {
  return encodeCodePage(fromUtf8(utf8));
}

// Layer group 1 has the scale 2, so text type 1 stands 5 high and type 2 7.
const std::string kDrawing = cp932(
    "hcw 2.5 3.5 5\r\nhcd 0.5 0.75 1\r\nhch 2.5 3.5 5\r\nlg1\r\nly3\r\nhs 1 2 5\r\n"
    "ci 100 50 12.5\r\nhp1  0 0\r\nhp2  115 70\r\nhp3   130 70\r\nhp4   130 70\r\n");

// The attributes change halfway: the first text is drawn in type 1 and colour 4, the other two in
// type 2 and colour 9. This shows that each record keeps what was in force at its own line and not
// the last setting.
const std::string kAnswer = cp932(
    "lg1\r\nly3\r\ncn1\r\nlt1\r\nlc4\r\n"
    "107.5 60 115 70\r\n107.5 60 109.5 61.5\r\n107.5 60 108.5 62.5\r\n115 70 180 70\r\n"
    "\r\n"
    "ch 160 73.5 1130 0  \"±0.0065\r\n"
    "cn2\r\nlc9\r\n"
    "ch 152 72 1130 0  \"js6\r\n"
    "ch 130 72 1130 0  \"φ１０．５キリ\r\n"
    "\r\n");

// These fixed names are the ones the expected failure messages refer to.
PreviewFiles files(const std::string& drawing, const std::string& answer) {
  return {U"drawing.txt", drawing, U"answer.txt", answer};
}

TEST(RenderPreview, DrawsTheAnswerOnTheDrawingWithHeightsAndColoursOfItsRecords) {
  const std::vector<Element> elements = scanXml(renderPreview(files(kDrawing, kAnswer)));

  const Element circle = withClass(elements, "circle").at(0);
  EXPECT_EQ(numberOf(circle, "cx"), 100);
  // y is negated throughout, because SVG counts it downwards and the drawing upwards.
  EXPECT_EQ(numberOf(circle, "cy"), -50);
  EXPECT_EQ(numberOf(circle, "r"), 12.5);
  const std::vector<Element> labels = withClass(elements, "point-label");
  // hp3 and hp4 are the same point in this drawing, so they share one label.
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "hp2");
  EXPECT_EQ(labels[1].text, "hp3, hp4");

  const struct {
    double x1, y1, x2, y2;
  } expectedLines[] = {
      {107.5, 60, 115, 70}, {107.5, 60, 109.5, 61.5}, {107.5, 60, 108.5, 62.5}, {115, 70, 180, 70}};
  const std::vector<Element> lines = withClass(elements, "answer-line");
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(numberOf(lines[i], "x1"), expectedLines[i].x1);
    EXPECT_EQ(numberOf(lines[i], "y1"), -expectedLines[i].y1);
    EXPECT_EQ(numberOf(lines[i], "x2"), expectedLines[i].x2);
    EXPECT_EQ(numberOf(lines[i], "y2"), -expectedLines[i].y2);
    // The lines all follow lc4, which the palette draws blue.
    EXPECT_EQ(lines[i].attributes.at("stroke"), "#0000e0");
  }

  // Each character where the host puts it: half the type's width and its gap
  // behind a one-byte character, the whole width and the gap behind another.
  const struct {
    // Type 1 is 5 wide with gap 1, so a one-byte character steps 2.5 + 1 = 3.5 and another 6. Type
    // 2 is 7 wide with gap 1.5, which makes the steps 5 and 8.5: "js6" stands at 152, 157, 162.
    const char* xs;
    double y, height;
    const char* colour;
    const char* text;
  } expectedTexts[] = {{"160 166 169.5 173 176.5 180 183.5", 73.5, 5, "#0000e0", "±0.0065"},
                       {"152 157 162", 72, 7, "#e07000", "js6"},
                       {"130 138.5 147 155.5 164 172.5 181", 72, 7, "#e07000", "φ１０．５キリ"}};
  const std::vector<Element> texts = withClass(elements, "answer-text");
  // at() and the fatal size checks come before any indexing, so a missing element fails the test
  // and is not read out of bounds.
  ASSERT_EQ(texts.size(), 3u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(expectedTexts[i].text);
    EXPECT_EQ(texts[i].attributes.at("x"), expectedTexts[i].xs);
    EXPECT_EQ(numberOf(texts[i], "y"), -expectedTexts[i].y);
    EXPECT_EQ(numberOf(texts[i], "font-size"), expectedTexts[i].height);
    EXPECT_EQ(texts[i].attributes.at("fill"), expectedTexts[i].colour);
    EXPECT_EQ(texts[i].text, expectedTexts[i].text);
  }
}

TEST(RenderPreview, FailsNamingTheFileAndThePlaceAtFault) {
  // The cases cover faults in the answer, faults in the drawing, and the one that needs both files
  // to explain: a text type the drawing has no height for. In the last case the bytes differ and
  // the answer even holds a line record, yet its drawing records still give it away.
  const struct {
    std::string drawing;
    std::string answer;
    FailureKind kind;
    const char* words;
  } cases[] = {
      {kDrawing, cp932("lc1\r\n1 2 3 4\r\nabc\r\n"), FailureKind::typeMismatch,
       "answer.txt: line 3: \"abc\" is no record"},
      {kDrawing, cp932("lg1\r\nly3\r\nlt1\r\nlc1\r\n\r\n"), FailureKind::subscriptOutOfRange,
       "answer.txt: the answer holds no line record"},
      {cp932("ci 100 50 x\r\nhp2  1 2\r\nhp3   1 2\r\nhp4   1 2\r\n"), kAnswer,
       FailureKind::typeMismatch, "drawing.txt: the circle's radius in exchange record 1"},
      {kDrawing, cp932("lc1\r\n1 2 3 4\r\ncn7\r\nch 1 2 3 0  \"a\r\n"),
       FailureKind::subscriptOutOfRange,
       "drawing.txt: exchange record 3 \"hch 2.5 3.5 5\" (the heights of the text types) lacks "
       "the character height for text type 7, needed by line 4 of answer.txt"},
      // The files given the other way round, or an answer diadim did not write.
      {kAnswer, kDrawing, FailureKind::invalidArgument,
       "\"drawing.txt\" is diadim's answer and \"answer.txt\" the host's drawing: give the "
       "drawing first"},
      {kDrawing, kDrawing, FailureKind::invalidArgument,
       "\"answer.txt\" is still the host's drawing, not rewritten by diadim"},
      {kDrawing, kDrawing + cp932("lc1\r\n1 2 3 4\r\n"), FailureKind::invalidArgument,
       "not rewritten by diadim"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(failsWith([&] { renderPreview(files(c.drawing, c.answer)); }, c.kind, c.words));
  }
}

TEST(RenderPreview, LabelsTheScaleBarInTheReadersLanguage) {
  for (const auto& [language, label] : {std::pair{Language::english, "drawing units"},
                                        std::pair{Language::japanese, "図面の単位"}}) {
    // Only the wording of the unit is looked for, because the label holds more than that.
    const std::vector<Element> labels =
        withClass(scanXml(renderPreview(files(kDrawing, kAnswer), language)), "scale-label");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NE(labels[0].text.find(label), std::string::npos) << labels[0].text;
  }
}

// A folder of its own for the program's files, removed afterwards.
class RunPreview : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests do not share files. It is emptied first as well,
  // since a run that was broken off never reached TearDown.
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    directory = std::filesystem::path(PREVIEW_BINARY_DIR) / "run_preview" / test->name();
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  // Gives forward slashes on every platform.
  std::string path(const char* name) const { return (directory / name).generic_string(); }

  void write(const char* name, const std::string& bytes) const {
    // Binary mode keeps "\r\n" and code page bytes as they are; text mode would change line ends
    // on Windows.
    std::ofstream(directory / name, std::ios::binary) << bytes;
  }

  std::string read(const char* name) const {
    std::ifstream file(directory / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      found.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, so the names are sorted to be comparable.
    std::sort(found.begin(), found.end());
    return found;
  }

  // Returns the exit status and leaves the error text in errors, replacing that of the run before,
  // so a test can make several runs in a row.
  int run(const std::vector<std::string>& arguments) {
    const PreviewResult result = runPreview(arguments, Language::english);
    errors.str(toUtf8(result.standardError));
    return result.exitStatus;
  }

  std::filesystem::path directory;
  std::ostringstream errors;
};

TEST_F(RunPreview, WritesThePictureToOutOrBesideTheAnswer) {
  write("drawing.txt", kDrawing);
  write("answer.txt", kAnswer);
  const std::string picture = renderPreview(files(kDrawing, kAnswer));

  // The option stands between the two files on purpose: it must take only its own name and leave
  // both inputs in order.
  EXPECT_EQ(run({path("drawing.txt"), "-o", path("out.svg"), path("answer.txt")}), 0)
      << errors.str();
  EXPECT_EQ(read("out.svg"), picture);
  EXPECT_EQ(run({path("drawing.txt"), path("answer.txt")}), 0) << errors.str();
  EXPECT_EQ(read("answer.svg"), picture);
  // The complete list also shows that no temporary file stays behind.
  EXPECT_EQ(names(),
            (std::vector<std::string>{"answer.svg", "answer.txt", "drawing.txt", "out.svg"}));
}

TEST_F(RunPreview, WritesNothingWhenItFails) {
  write("drawing.txt", kDrawing);
  // The first two lines are good and the third has "x" for its x2, so the failure comes only after
  // part of the answer was read.
  write("answer.txt", cp932("lc1\r\n1 2 3 4\r\n1 2 x 4\r\n"));
  write("old.svg", "the picture before");

  // Both an existing and a new output name are tried, as well as the default one. The last three
  // cases are refused for the command line itself, the others fail on the files.
  const struct {
    std::vector<std::string> arguments;
    const char* words;
  } cases[] = {
      {{path("drawing.txt"), path("answer.txt"), "-o", path("old.svg")},
       "answer.txt: line 3: the line record \"1 2 x 4\": its x2 \"x\" is not a number (type "
       "mismatch)"},
      {{path("drawing.txt"), path("answer.txt"), "-o", path("new.svg")}, "answer.txt: line 3"},
      {{path("missing.txt"), path("answer.txt"), "-o", path("old.svg")},
       "missing.txt\" cannot be read"},
      {{path("drawing.txt"), path("answer.txt")}, "line 3"},
      {{path("drawing.txt")}, "usage: diadim-preview DRAWING ANSWER [-o OUT.svg]"},
      {{path("drawing.txt"), path("answer.txt"), "-o"}, "-o needs one file name"},
      {{path("drawing.txt"), path("answer.txt"), "-o", path("answer.txt")}, "would overwrite"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.arguments), 1);
    EXPECT_NE(errors.str().find(c.words), std::string::npos) << errors.str();
  }
  // The old picture must survive all the runs, and neither new.svg nor the default answer.svg may
  // have appeared.
  EXPECT_EQ(read("old.svg"), "the picture before");
  EXPECT_EQ(names(), (std::vector<std::string>{"answer.txt", "drawing.txt", "old.svg"}));
}

}  // namespace
}  // namespace diadim::preview
