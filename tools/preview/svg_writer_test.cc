/*
 * Checks writeSvg by scanning its output back into elements and comparing their attributes with
 * the scene. One mixed scene serves the tests of placement and of the sheet's fit, while small
 * scenes of their own cover character pitch and the length of the scale bar. Scanning also makes a
 * badly formed document fail a test, since scanXml throws on one. Expected y values are negated
 * throughout, as SVG's y runs down.
 */
#include "svg_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "svg_scan.h"

namespace diadim::preview {
namespace {

using testing::Element;
using testing::numberOf;
using testing::scanXml;
using testing::withClass;

struct ViewBox {
  double x, y, width, height;
};

// Reading the fourth number must also reach the end of the attribute, so a missing number, a fifth
// one or trailing characters fail the check.
ViewBox viewBoxOf(const Element& svg) {
  std::istringstream numbers(svg.attributes.at("viewBox"));
  ViewBox box{};
  numbers >> box.x >> box.y >> box.width >> box.height;
  EXPECT_TRUE(numbers && numbers.eof()) << svg.attributes.at("viewBox");
  return box;
}

// The circle, a leader with a barb in one colour, a shelf in another, the
// diameter with a class label, a deviation text without characters, and
// hp3 at the same place as hp4.
Scene smallScene() {
  Scene scene;
  scene.circleX = 100;
  scene.circleY = 50;
  scene.circleRadius = 12.5;
  scene.points = {{U"hp2", 115, 70}, {U"hp3", 130, 70}, {U"hp4", 130, 70}};
  scene.lines = {{107.5, 60, 115, 70, "#e00000"},
                 {107.5, 60, 109.859832236928, 61.8523476492163, "#e00000"},
                 {115, 70, 155.25, 70, "#0000e0"}};
  // The empty last member leaves characterX unset, so each x attribute is a single number that
  // numberOf can read. The second text holds characters that XML needs escaped, and the third has
  // no characters at all.
  scene.texts = {{130, 71, 3.5, U"φ２５キリ", "#0000e0", {}},
                 {141.2, 71, 3.5, U"a<b&\"c\"", "#e00000", {}},
                 {145.75, 71, 2.5, U"", "#e00000", {}},
                 {145.75, 73.7, 2.5, U"±0.0055", "#00a000", {}}};
  return scene;
}

TEST(WriteSvg, DrawsEveryPartAtItsPlaceWithYUp) {
  const Scene scene = smallScene();
  const std::vector<Element> elements = scanXml(writeSvg(scene));
  ASSERT_FALSE(elements.empty());
  const Element& svg = elements.front();
  EXPECT_EQ(svg.name, "svg");
  EXPECT_EQ(svg.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(svg.attributes.at("version"), "1.1");

  // The class tells the scene's circle from the markers, which are circle elements too but have
  // the class "point".
  const std::vector<Element> circles = withClass(elements, "circle");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(numberOf(circles[0], "cx"), 100);
  EXPECT_EQ(numberOf(circles[0], "cy"), -50);
  EXPECT_EQ(numberOf(circles[0], "r"), 12.5);
  EXPECT_EQ(circles[0].attributes.at("fill"), "none");

  // hp3 and hp4 share a marker.
  const std::vector<Element> markers = withClass(elements, "point");
  const std::vector<Element> labels = withClass(elements, "point-label");
  // Asserted rather than expected, because the indexing below would run past the end of a shorter
  // list.
  ASSERT_EQ(markers.size(), 2u);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(numberOf(markers[0], "cx"), 115);
  EXPECT_EQ(numberOf(markers[0], "cy"), -70);
  EXPECT_EQ(labels[0].text, "hp2");
  EXPECT_EQ(numberOf(markers[1], "cx"), 130);
  EXPECT_EQ(numberOf(markers[1], "cy"), -70);
  EXPECT_EQ(labels[1].text, "hp3, hp4");
  // Each label stands below its marker, clear of the texts on the shelf.
  EXPECT_GT(numberOf(labels[1], "y"), -70);

  const std::vector<Element> lines = withClass(elements, "answer-line");
  ASSERT_EQ(lines.size(), scene.lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    // The comparisons are exact, so coordinates such as 61.8523476492163 must survive being
    // written as text and read back without losing a digit.
    EXPECT_EQ(numberOf(lines[i], "x1"), scene.lines[i].x1);
    EXPECT_EQ(numberOf(lines[i], "y1"), -scene.lines[i].y1);
    EXPECT_EQ(numberOf(lines[i], "x2"), scene.lines[i].x2);
    EXPECT_EQ(numberOf(lines[i], "y2"), -scene.lines[i].y2);
    EXPECT_EQ(lines[i].attributes.at("stroke"), scene.lines[i].colour);
  }

  // The text without characters is left out; the others keep their own
  // characters, escaped and read back.
  const std::vector<Element> texts = withClass(elements, "answer-text");
  ASSERT_EQ(texts.size(), 3u);
  // Maps each element written to its text in the scene; index 2 is the one without characters.
  const std::size_t drawn[] = {0, 1, 3};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const SceneText& expected = scene.texts[drawn[i]];
    SCOPED_TRACE(toUtf8(expected.text));
    EXPECT_EQ(numberOf(texts[i], "x"), expected.x);
    EXPECT_EQ(numberOf(texts[i], "y"), -expected.y);
    EXPECT_EQ(numberOf(texts[i], "font-size"), expected.height);
    EXPECT_EQ(texts[i].attributes.at("fill"), expected.colour);
    EXPECT_EQ(texts[i].text, toUtf8(expected.text));
    // The scene gives a text's left end, which is SVG's default anchor; another anchor would shift
    // the text.
    EXPECT_EQ(texts[i].attributes.count("text-anchor"), 0u);
  }
  // Blanks in texts count, so the texts keep their spacing.
  EXPECT_EQ(withClass(elements, "texts").at(0).attributes.at("xml:space"), "preserve");
}

// The sheet must equal the view box exactly, and the drawn parts must keep clear of its edges.
TEST(WriteSvg, FitsEverythingWithAMarginAndAddsAScaleBar) {
  const Scene scene = smallScene();
  const std::vector<Element> elements = scanXml(writeSvg(scene));
  const ViewBox view = viewBoxOf(elements.front());
  const Element sheet = withClass(elements, "sheet").at(0);
  EXPECT_EQ(numberOf(sheet, "x"), view.x);
  EXPECT_EQ(numberOf(sheet, "y"), view.y);
  EXPECT_EQ(numberOf(sheet, "width"), view.width);
  EXPECT_EQ(numberOf(sheet, "height"), view.height);
  // The picture keeps the view's proportions.
  EXPECT_NEAR(numberOf(elements.front(), "width") / numberOf(elements.front(), "height"),
              view.width / view.height, 0.01);

  // Slightly less than the writer's margin, which is 6 percent of the drawing's span and not of
  // the view. The view here is about 77 wide, so this asks for about 3.85 where the writer leaves
  // about 4.1.
  const double margin = 0.05 * std::max(view.width, view.height);
  // Takes y as SVG has it, already negated, so view.y is the top edge and the lower left of the
  // circle is at -50 + 12.5.
  const auto expectInside = [&](double x, double svgY, const std::string& what) {
    EXPECT_GE(x, view.x + margin) << what;
    EXPECT_LE(x, view.x + view.width - margin) << what;
    EXPECT_GE(svgY, view.y + margin) << what;
    EXPECT_LE(svgY, view.y + view.height - margin) << what;
  };
  expectInside(100 - 12.5, -50 + 12.5, "circle, lower left");
  expectInside(100 + 12.5, -50 - 12.5, "circle, upper right");
  for (const SceneLine& line : scene.lines) {
    expectInside(line.x1, -line.y1, "line start");
    expectInside(line.x2, -line.y2, "line end");
  }
  // Includes the text without characters, whose place counts towards the sheet although nothing is
  // drawn for it.
  for (const SceneText& text : scene.texts) {
    expectInside(text.x, -(text.y + text.height), "text top");
  }
  // The end of the widest text: 4 narrow characters after two wide ones.
  expectInside(130 + 3.5 * 2 + 3.5 * 2, -71, "wide text end");

  const std::vector<Element> bar = withClass(elements, "scale-bar");
  ASSERT_EQ(bar.size(), 1u);
  std::vector<Element> barLines;
  // The bar's lines have no class of their own, so they are found through the class of the group
  // around them. The bar itself is written first, before its two end ticks, and the checks on
  // barLines[0] depend on that order.
  for (const Element& element : elements) {
    if (element.name == "line" && !element.ancestors.empty() &&
        element.ancestors.back() == "scale-bar") {
      barLines.push_back(element);
    }
  }
  ASSERT_EQ(barLines.size(), 3u);
  EXPECT_EQ(numberOf(barLines[0], "y1"), numberOf(barLines[0], "y2"));
  const double length = numberOf(barLines[0], "x2") - numberOf(barLines[0], "x1");
  // The drawing runs from 87.5, the circle's left, to 156.25, the end of the deviation text: seven
  // narrow characters of 1.5 each from 145.75. A fifth of that span of 68.75 is 13.75, which
  // allows 10 but not 20.
  EXPECT_EQ(length, 10);
  // Below everything drawn.
  EXPECT_GT(numberOf(barLines[0], "y1"), -50 + 12.5);
  expectInside(numberOf(barLines[0], "x2"), numberOf(barLines[0], "y1"), "scale bar");
  EXPECT_EQ(withClass(elements, "scale-label").at(0).text, "10 drawing units");
}

TEST(WriteSvg, PlacesEachCharacterAtItsPitchAndFitsTheLastOne) {
  Scene scene;
  scene.circleRadius = 1;
  scene.texts = {{10, 0, 2, U"(1)", "#000000", {10, 11.5, 40}}};
  const std::vector<Element> elements = scanXml(writeSvg(scene));
  EXPECT_EQ(withClass(elements, "answer-text").at(0).attributes.at("x"), "10 11.5 40");
  const ViewBox view = viewBoxOf(elements.front());
  // The last character starts at 40 and is given a full em of 2. Reckoned from the text's width
  // alone it would end at 13.6, so this fails if the positions are left out of the fit.
  EXPECT_GE(view.x + view.width, 40 + 2);
}

// The circle is the only thing in each scene, so the span is twice the radius. Radius 300 gives
// 600, a fifth of which is 120, and the bar is 100; radius 70000 allows 28000 and gets 20000. The
// cases between them reach the factors 1, 2 and 5.
TEST(WriteSvg, ScaleBarHasARoundLengthAtEverySize) {
  const struct {
    double radius;
    const char* label;
  } cases[] = {{0.004, "0.001 drawing units"},
               {0.5, "0.2 drawing units"},
               {12.5, "5 drawing units"},
               {300, "100 drawing units"},
               {70000, "20000 drawing units"},
               {1e307, "2E+306 drawing units"},
               // The span overflows: the bar still ends at the largest power.
               {1e308, "1E+308 drawing units"}};
  for (const auto& c : cases) {
    Scene scene;
    scene.circleRadius = c.radius;
    const std::vector<Element> elements = scanXml(writeSvg(scene));
    EXPECT_EQ(withClass(elements, "scale-label").at(0).text, c.label) << c.radius;
  }
}

}  // namespace
}  // namespace diadim::preview
