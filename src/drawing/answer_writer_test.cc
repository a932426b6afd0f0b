/*
 * Compares composeAnswer's whole output with the expected text, line ends included. The helpers
 * give nearly every record a marker of its own, so a line that is swapped, missing or doubled
 * changes the expected string. Each case varies only the fit class, the layer or the records left
 * empty.
 */
#include "drawing/answer_writer.h"

#include <gtest/gtest.h>

namespace diadim {
namespace {

LeaderGeometry someLeader() {
  LeaderGeometry g;
  g.leaderLine = U"L";
  g.barbLine1 = U"B1";
  g.barbLine2 = U"B2";
  return g;
}

TextPlacement someTexts(bool single) {
  TextPlacement t;
  t.shelfLine = U"S";
  t.labelRecord = U"LABEL";
  t.classRecord = U"CLASS";
  t.upperRecord = single ? U"" : U"UPPER";
  t.lowerRecord = U"LOWER";
  return t;
}

// Without a fit, p.fit stays unset, and the answer loses four lines: cn1, UPPER, LOWER and CLASS.
RunParameters parameters(bool withFit) {
  RunParameters p;
  if (withFit) {
    p.fit = FitRequest{U"h7", ClassForm{U"h7"}, {}};
  }
  p.lineColor = U"2";
  p.labelTextType = U"3";
  p.toleranceTextType = U"1";
  return p;
}

TEST(ComposeAnswer, WritesTheRecordsInTheirFixedOrder) {
  DrawingContext c;
  c.layerGroup = -2;
  c.layer = 3;
  EXPECT_EQ(composeAnswer(parameters(true), c, someLeader(), someTexts(false)),
            U"lg-2\r\nly3\r\ncn1\r\nlt1\r\nlc2\r\nL\r\nB1\r\nB2\r\nS\r\nUPPER\r\nLOWER\r\n"
            U"cn3\r\nCLASS\r\nLABEL\r\n\r\n");
  // No fit class: the tolerance type and the three fit records are left out
  // entirely.
  EXPECT_EQ(composeAnswer(parameters(false), c, someLeader(), someTexts(false)),
            U"lg-2\r\nly3\r\nlt1\r\nlc2\r\nL\r\nB1\r\nB2\r\nS\r\ncn3\r\nLABEL\r\n\r\n");
}

TEST(ComposeAnswer, WritesEmptyLinesForRecordsThatWereNotBuilt) {
  DrawingContext c;  // no layer group, no layer
  RunParameters p = parameters(true);
  p.lineColor = U"";
  p.labelTextType = U"";
  // An empty record still takes its line: the blank between S and LOWER is the upper deviation, so
  // the count stays at 14.
  EXPECT_EQ(composeAnswer(p, c, someLeader(), someTexts(true)),
            U"lg0\r\nly\r\ncn1\r\nlt1\r\nlc\r\nL\r\nB1\r\nB2\r\nS\r\n\r\nLOWER\r\ncn\r\nCLASS\r\n"
            U"LABEL\r\n\r\n");
  EXPECT_EQ(composeAnswer(parameters(false), c, someLeader(), TextPlacement{}),
            U"lg0\r\nly\r\nlt1\r\nlc2\r\nL\r\nB1\r\nB2\r\n\r\ncn3\r\n\r\n\r\n");
}

TEST(ComposeAnswer, WritesTheLayerAsANumber) {
  DrawingContext c;
  c.layer = 0;
  // Nine characters reach just past the layer's digit. Layer 0 gives "ly0", which keeps it apart
  // from the bare "ly" of an unset layer.
  EXPECT_EQ(composeAnswer(parameters(false), c, someLeader(), someTexts(false)).substr(0, 9),
            U"lg0\r\nly0\r");
}

}  // namespace
}  // namespace diadim
