/*
 * Checks what the preview takes from an exchange file: the circle, the picked points, the scale
 * and the character heights. Most cases read one shared drawing, some with an hch record appended
 * to show which one counts. The failure cases compare kind and wording, since the message has to
 * lead the user to the record at fault.
 */
#include "drawing_reader.h"

#include <gtest/gtest.h>

#include "expect_failure.h"

namespace diadim::preview {
namespace {

using diadim::testing::failsWith;

// lg1 takes the second value of hs, so the scale is 2: layer groups count from 0, while text types
// count from 1. There are eleven records, so one appended by a test is record 12.
constexpr const char32_t* kDrawing =
    U"hcw 2.5 3.5 5\r\nhcd 0.5 0.75 1\r\nhch 2.5 3.5 5\r\nlg1\r\nly3\r\nhs 1 2 5\r\n"
    U"ci 100 50 12.5\r\nhp1  0 0\r\nhp2  115 70\r\nhp3   130 71\r\nhp4   140 72\r\n";

TEST(ReadDrawing, TakesTheCircleThePointsAndTheScaleOfTheLayerGroup) {
  const PreviewDrawing drawing = readDrawing(kDrawing);
  const DrawingContext& c = drawing.context;
  EXPECT_EQ(c.circleX, 100);
  EXPECT_EQ(c.circleY, 50);
  EXPECT_EQ(c.circleRadius, 12.5);
  EXPECT_EQ(c.hp2.x, 115);
  EXPECT_EQ(c.hp2.y, 70);
  EXPECT_EQ(c.hp3.x, 130);
  EXPECT_EQ(c.hp3.y, 71);
  EXPECT_EQ(c.hp4.x, 140);
  EXPECT_EQ(c.hp4.y, 72);
  EXPECT_EQ(c.drawingScale, 2);
}

TEST(TextHeight, IsTheHeightOfTheTextTypeTimesTheScale) {
  const PreviewDrawing drawing = readDrawing(kDrawing);
  // Type 1 has 2.5 in the hch record, times the scale 2.
  EXPECT_EQ(textHeight(drawing, U"1"), 5);
  EXPECT_EQ(textHeight(drawing, U"2"), 7);
  EXPECT_EQ(textHeight(drawing, U"3.9"), 10);
  // The last hch record counts, wherever it stands.
  const PreviewDrawing twice = readDrawing(Text(kDrawing) + U"hch 1 1.5 2\r\n");
  // The appended record gives 1.5 * 2 = 3; the first one would give 7.
  EXPECT_EQ(textHeight(twice, U"2"), 3);
}

TEST(TextHeight, FailsWithoutAHeightForTheTextType) {
  const PreviewDrawing drawing = readDrawing(kDrawing);
  // Three values follow the key, so field 4 is past the end. Messages count records from 1, which
  // makes the third record number 3.
  EXPECT_TRUE(failsWith([&] { textHeight(drawing, U"4"); }, FailureKind::subscriptOutOfRange,
                        "exchange record 3 \"hch 2.5 3.5 5\" (the heights of the text types) "
                        "lacks the character height for text type 4"));
  const PreviewDrawing notANumber = readDrawing(Text(kDrawing) + U"hch 2.5 3.5 x\r\n");
  EXPECT_TRUE(failsWith([&] { textHeight(notANumber, U"3"); }, FailureKind::typeMismatch,
                        "the height of text type \"3\" in exchange record 12 \"hch 2.5 3.5 x\" "
                        "(the heights of the text types) \"x\""));
  // Type 0 lands on the key "hch" itself, which exists but does not read as a number, hence a type
  // mismatch and not a missing field.
  EXPECT_TRUE(failsWith([&] { textHeight(drawing, U"0"); }, FailureKind::typeMismatch,
                        "the height of text type \"0\""));
  EXPECT_TRUE(failsWith([&] { textHeight(drawing, U"a"); }, FailureKind::typeMismatch,
                        "the text type \"a\""));
  // Reading succeeds without an hch record; the lack shows only when a height is asked for.
  const PreviewDrawing noHeights =
      readDrawing(U"hs 1\r\nci 0 0 1\r\nhp2  2 2\r\nhp3   3 2\r\nhp4   3 2\r\n");
  EXPECT_TRUE(failsWith([&] { textHeight(noHeights, U"1"); }, FailureKind::subscriptOutOfRange,
                        "the drawing has no hch record"));
}

TEST(ReadDrawing, FailsOnARecordItCannotRead) {
  EXPECT_TRUE(
      failsWith([] { readDrawing(U"ci 100 x 5\r\nhp2  1 1\r\nhp3   1 1\r\nhp4   1 1\r\n"); },
                FailureKind::typeMismatch, "exchange record 1"));
  // A missing point fails as a missing record, unlike the unreadable number above.
  EXPECT_TRUE(failsWith([] { readDrawing(U"ci 100 50 5\r\nhp3   1 1\r\nhp4   1 1\r\n"); },
                        FailureKind::subscriptOutOfRange, "no hp2 record"));
}

}  // namespace
}  // namespace diadim::preview
