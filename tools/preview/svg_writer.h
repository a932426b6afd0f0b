#pragma once

#include <string>
#include <vector>

#include "base/text.h"

namespace diadim::preview {

// What a preview shows, in drawing units with y up. Colours are SVG colours.
struct ScenePoint {
  Text name;
  double x = 0;
  double y = 0;
};

struct SceneLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  std::string colour;
};

// A text with its baseline's left end at (x, y); height is the height of its
// characters, the em size of a wide character. Each character stands at its
// x in characterX, the host's pitch, or in the font's pitch when it is empty.
struct SceneText {
  double x = 0;
  double y = 0;
  double height = 0;
  Text text;
  std::string colour;
  std::vector<double> characterX;
};

struct Scene {
  double circleX = 0;
  double circleY = 0;
  double circleRadius = 0;
  std::vector<ScenePoint> points;
  std::vector<SceneLine> lines;
  std::vector<SceneText> texts;
  // The scale bar's label after its length, in the reader's language.
  Text scaleUnits = U"drawing units";
};

// The scene as a standalone SVG 1.1 document in UTF-8: a white sheet that
// fits everything with a margin, the circle drawn thin, the points as small
// labelled markers (points at the same place share one), the lines and the
// texts, and a scale bar below. SVG's y runs down, so every y is negated.
std::string writeSvg(const Scene& scene);

}  // namespace diadim::preview
