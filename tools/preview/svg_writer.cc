/*
 * Turns a scene into the text of an SVG document, keeping the layout in drawing units with y up
 * and negating y only as the text is built. The layout has a fixed order: the extent of the scene
 * gives the span, the span gives the sizes of markers, labels and margins, and only then do labels
 * and the scale bar widen a second box that settles the sheet. The helpers either compute a value
 * or grow a box handed to them, so nothing is kept between calls.
 */
#include "svg_writer.h"

#include <algorithm>
#include <cmath>

#include "values/number_text.h"
#include "xml_text.h"

namespace diadim::preview {

namespace {

// Only exactly rounded arithmetic (no logarithms or powers) enters the
// layout, so that the same scene gives the same bytes on every system.

// The largest power of ten not above the value (the value is positive), and
// at most 1E+308 for a value beyond the range of a double.
double powerOfTenAtMost(double value) {
  double power = 1;
  // The finite check ends the climb for an infinite value: after 1E+308 the next power would be
  // infinity, which still counts as not above the value.
  while (power * 10 <= value && std::isfinite(power * 10)) {
    power *= 10;
  }
  // Has work to do only for values below 1: 0.008 goes from 1 through 0.1 and 0.01 to 0.001.
  while (power > value) {
    power /= 10;
  }
  return power;
}

// The step must not be zero. With a step of 0.01, 0.0625 is 6.25 steps, which rounds to 6 and
// gives about 0.06.
double roundedTo(double value, double step) {
  return std::round(value / step) * step;
}

// The width a text takes, reckoned from its characters: wide characters a full
// em, all others six tenths of it.
bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

// The result is an estimate, since the SVG asks only for a generic sans-serif font. One narrow and
// four wide characters make 4.6 em, so 16.1 units at height 3.5.
double textWidth(const Text& text, double height) {
  double ems = 0;
  for (const char32_t c : text) {
    ems += isWide(c) ? 1.0 : 0.6;
  }
  return ems * height;
}

struct Bounds {
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  bool empty = true;
};

// The first point replaces the box instead of widening it; otherwise the origin would count as
// part of every drawing, however far off it lies.
void include(Bounds& b, double x, double y) {
  if (b.empty) {
    b = {x, y, x, y, false};
    return;
  }
  b.minX = std::min(b.minX, x);
  b.minY = std::min(b.minY, y);
  b.maxX = std::max(b.maxX, x);
  b.maxY = std::max(b.maxY, y);
}

// The box reaches a quarter of the height below the baseline, for descenders, and a full height
// above it.
void includeText(Bounds& b, double x, double y, const Text& text, double height) {
  include(b, x, y - 0.25 * height);
  include(b, x + textWidth(text, height), y + height);
}

// With explicit positions the reckoned width says nothing about where the text ends, so the last
// position plus a full em is included too. That relies on the last character standing furthest
// right.
void includeText(Bounds& b, const SceneText& text) {
  const double height = std::max(text.height, 0.0);
  includeText(b, text.x, text.y, text.text, height);
  if (!text.characterX.empty()) {
    include(b, text.characterX.back() + height, text.y);
  }
}

std::string number(double value) {
  return toUtf8(toText(value));
}

// Points at the same place share one marker, labelled with all their names.
std::vector<ScenePoint> markers(const std::vector<ScenePoint>& points) {
  std::vector<ScenePoint> merged;
  // Places must be exactly equal to merge; the first point at a place fixes the marker's position
  // in the order, and later names are appended, as in "hp3, hp4".
  for (const ScenePoint& point : points) {
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const ScenePoint& m) {
      return m.x == point.x && m.y == point.y;
    });
    if (same == merged.end()) {
      merged.push_back(point);
    } else {
      same->name += U", " + point.name;
    }
  }
  return merged;
}

// The sizes of what the preview adds to the drawing, as parts of the span of
// the drawing so that they read alike at any size.
struct Sizes {
  double step;  // the grid to which sizes and the view are rounded
  double margin;
  double scaleBarArea;
  double lineStroke;
  double thinStroke;
  double markerRadius;
  double labelHeight;
};

// A span of 25 gives a step of 0.01, a margin of 1.5 and a label height of 0.55. The smallest
// fraction, 0.0012, is still at least 1.2 steps of a finite span, so no size rounds to zero. The
// values returned must follow the field order of Sizes.
Sizes sizesFor(double span) {
  const double step = powerOfTenAtMost(span) / 1000;
  const auto part = [&](double fraction) { return roundedTo(span * fraction, step); };
  return {step, part(0.06), part(0.08), part(0.0025), part(0.0012), part(0.006), part(0.022)};
}

// Gives 1, 2 or 5 times a power of ten, at most a fifth of the span. The larger factor is tried
// first: a span of 25 allows 5 and gets 5, while 600 allows 120, so 500 and 200 fail and 100
// remains.
double scaleBarLength(double span) {
  const double most = span / 5;
  const double power = powerOfTenAtMost(most);
  for (const double factor : {5.0, 2.0}) {
    if (factor * power <= most && std::isfinite(factor * power)) {
      return factor * power;
    }
  }
  return power;
}

}  // namespace

std::string writeSvg(const Scene& scene) {
  const std::vector<ScenePoint> points = markers(scene.points);
  const double radius = std::abs(scene.circleRadius);

  Bounds drawing;
  // Two opposite corners of its bounding square cover the whole circle.
  include(drawing, scene.circleX - radius, scene.circleY - radius);
  include(drawing, scene.circleX + radius, scene.circleY + radius);
  for (const ScenePoint& point : points) {
    include(drawing, point.x, point.y);
  }
  for (const SceneLine& line : scene.lines) {
    include(drawing, line.x1, line.y1);
    include(drawing, line.x2, line.y2);
  }
  for (const SceneText& text : scene.texts) {
    includeText(drawing, text);
  }
  double span = std::max(drawing.maxX - drawing.minX, drawing.maxY - drawing.minY);
  // A scene that is a single place has no extent; a span of 1 keeps the step, by which sizes are
  // divided, above zero. The negated test also catches a span that is not a number.
  if (!(span > 0)) {
    span = 1;
  }
  const Sizes sizes = sizesFor(span);

  // A marker's label stands below and to the right of it, clear of the texts,
  // which stand above the shelf.
  const double labelOffset = 1.5 * sizes.markerRadius;
  // Labels go into a copy because their size comes from the span; widening the drawing's own box
  // would make the span depend on them in turn.
  Bounds content = drawing;
  for (const ScenePoint& point : points) {
    includeText(content, point.x + labelOffset, point.y - labelOffset - sizes.labelHeight,
                point.name, sizes.labelHeight);
  }

  const double barLength = scaleBarLength(span);
  // Taken before the bar's label joins the content. The label then lowers the content's edge, so
  // the sheet's bottom is measured from below the label.
  const double barY = content.minY - sizes.margin / 2 - sizes.scaleBarArea / 2;
  const double barX = content.minX;
  const Text barLabel = toText(barLength) + U" " + scene.scaleUnits;
  includeText(content, barX + barLength + sizes.labelHeight / 2, barY, barLabel, sizes.labelHeight);

  // Left and bottom round down, right and top round up, so rounding to the grid can only enlarge
  // the sheet.
  const double left = std::floor((content.minX - sizes.margin) / sizes.step) * sizes.step;
  const double right = std::ceil((content.maxX + sizes.margin) / sizes.step) * sizes.step;
  const double bottom =
      std::floor((content.minY - sizes.margin - sizes.scaleBarArea) / sizes.step) * sizes.step;
  const double top = std::ceil((content.maxY + sizes.margin) / sizes.step) * sizes.step;
  const double width = right - left;
  const double height = top - bottom;
  // One scale for both directions fits the sheet into 960 by 640 pixels: a sheet of 40 by 20 gets
  // 24 pixels a unit, so 960 by 480.
  const double pixels = std::min(960 / width, 640 / height);

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The view starts at -top because the highest y becomes the smallest once negated.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         number(std::round(width * pixels)) + "\" height=\"" + number(std::round(height * pixels)) +
         "\" viewBox=\"" + number(left) + " " + number(-top) + " " + number(width) + " " +
         number(height) + "\">\n";
  svg += "<title>diadim preview</title>\n";
  svg += "<rect class=\"sheet\" x=\"" + number(left) + "\" y=\"" + number(-top) + "\" width=\"" +
         number(width) + "\" height=\"" + number(height) + "\" fill=\"#ffffff\"/>\n";

  svg += "<circle class=\"circle\" cx=\"" + number(scene.circleX) + "\" cy=\"" +
         number(-scene.circleY) + "\" r=\"" + number(radius) +
         "\" fill=\"none\" stroke=\"#505050\" stroke-width=\"" + number(sizes.thinStroke) +
         "\"/>\n";

  // SVG paints in document order, so the grey markers lie beneath the lines and texts that follow.
  svg += "<g class=\"points\" stroke-width=\"" + number(sizes.thinStroke) +
         "\" font-family=\"sans-serif\" font-style=\"italic\" font-size=\"" +
         number(sizes.labelHeight) + "\">\n";
  for (const ScenePoint& point : points) {
    svg += "<circle class=\"point\" cx=\"" + number(point.x) + "\" cy=\"" + number(-point.y) +
           "\" r=\"" + number(sizes.markerRadius) + "\" fill=\"none\" stroke=\"#8a8a8a\"/>\n";
    svg += "<text class=\"point-label\" x=\"" + number(point.x + labelOffset) + "\" y=\"" +
           number(-(point.y - labelOffset - sizes.labelHeight)) + "\" fill=\"#8a8a8a\">" +
           xmlText(point.name) + "</text>\n";
  }
  svg += "</g>\n";

  svg += "<g class=\"lines\" stroke-width=\"" + number(sizes.lineStroke) +
         "\" stroke-linecap=\"round\">\n";
  for (const SceneLine& line : scene.lines) {
    svg += "<line class=\"answer-line\" x1=\"" + number(line.x1) + "\" y1=\"" + number(-line.y1) +
           "\" x2=\"" + number(line.x2) + "\" y2=\"" + number(-line.y2) + "\" stroke=\"" +
           line.colour + "\"/>\n";
  }
  svg += "</g>\n";

  svg += "<g class=\"texts\" font-family=\"sans-serif\" xml:space=\"preserve\">\n";
  for (const SceneText& text : scene.texts) {
    // Such a text draws nothing, though its place has already counted towards the sheet.
    if (text.text.empty()) {
      continue;
    }
    std::string xs = number(text.x);
    // A list in x places the characters one by one, and its first entry takes the place of text.x.
    if (!text.characterX.empty()) {
      xs = number(text.characterX.front());
      for (std::size_t i = 1; i < text.characterX.size(); ++i) {
        xs += " " + number(text.characterX[i]);
      }
    }
    svg += "<text class=\"answer-text\" x=\"" + xs + "\" y=\"" + number(-text.y) +
           "\" font-size=\"" + number(std::max(text.height, 0.0)) + "\" fill=\"" + text.colour +
           "\">" + xmlText(text.text) + "</text>\n";
  }
  svg += "</g>\n";

  // Ticks reach this far both above and below the bar.
  const double tick = sizes.scaleBarArea / 6;
  const auto barLine = [&](double x1, double y1, double x2, double y2) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(-y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(-y2) + "\"/>\n";
  };
  svg += "<g class=\"scale-bar\" stroke=\"#000000\" stroke-width=\"" + number(sizes.lineStroke) +
         "\">\n";
  svg += barLine(barX, barY, barX + barLength, barY);
  svg += barLine(barX, barY - tick, barX, barY + tick);
  svg += barLine(barX + barLength, barY - tick, barX + barLength, barY + tick);
  // The baseline lies a little below the bar so that the digits stand roughly level with it. The
  // stroke is switched off because the group's black stroke would otherwise thicken the letters.
  svg += "<text class=\"scale-label\" x=\"" + number(barX + barLength + sizes.labelHeight / 2) +
         "\" y=\"" + number(-(barY - 0.35 * sizes.labelHeight)) +
         "\" font-family=\"sans-serif\" font-size=\"" + number(sizes.labelHeight) +
         "\" stroke=\"none\" fill=\"#000000\">" + xmlText(barLabel) + "</text>\n";
  svg += "</g>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace diadim::preview
