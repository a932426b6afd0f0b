#pragma once

#include <vector>

#include "base/text.h"

namespace diadim::preview {

// A line record of the answer with the colour code in force for it.
struct AnswerLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  Text colour;
  int lineNumber = 0;
};

// A text record: its text stands with its baseline's left end at (x, y), in
// the text type and colour in force for it.
struct AnswerText {
  double x = 0;
  double y = 0;
  Text text;
  Text textType;
  Text colour;
  int lineNumber = 0;
};

struct AnswerDrawing {
  std::vector<AnswerLine> lines;
  std::vector<AnswerText> texts;
};

// The drawing commands of a decoded answer, one record a line: the attributes
// "lg", "ly", "lt", "lc" (colour) and "cn" (text type), line records
// "x1 y1 x2 y2", text records "ch x y n 0  "text" and empty lines. A record of
// another kind, a number that does not read, a line or text record before any
// colour, a text record before any text type and an answer without a line
// record fail, naming the line.
AnswerDrawing readAnswer(const Text& content);

}  // namespace diadim::preview
