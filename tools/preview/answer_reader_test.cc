/*
 * Feeds whole answers to readAnswer and checks the records that come back, or the kind and words
 * of the failure. The expected values depend on the order of the records within each answer, since
 * a colour or text type holds until the next one, and on line numbers that count from 1 with empty
 * lines included.
 */
#include "answer_reader.h"

#include <gtest/gtest.h>

#include "expect_failure.h"

namespace diadim::preview {
namespace {

using diadim::testing::failsWith;

// An answer with a fit class, as diadim writes it, with a second colour and
// text type part-way to show that each record takes the attributes before it.
constexpr const char32_t* kAnswer =
    U"lg1\r\nly3\r\ncn1\r\nlt1\r\nlc2\r\n"
    U"107.5 60 115 70\r\n"
    U"107.5 60 109.859832236928 61.8523476492163\r\n"
    U"-1E-05 -2.5 +3 .5\r\n"
    U"\r\n"
    U"ch 145.75 73.7 1130 0  \"0\r\n"
    U"ch 145.75 71 1130 0  \r\n"
    U"cn2\r\nlc4\r\n"
    U"ch 130 71 1130 0  \"φ２５ \"A\"\r\n"
    U"\r\n";

TEST(ReadAnswer, TakesEveryLineAndTextRecordWithItsColourAndTextType) {
  const AnswerDrawing answer = readAnswer(kAnswer);

  ASSERT_EQ(answer.lines.size(), 3u);
  EXPECT_EQ(answer.lines[0].x1, 107.5);
  EXPECT_EQ(answer.lines[0].y1, 60);
  EXPECT_EQ(answer.lines[0].x2, 115);
  EXPECT_EQ(answer.lines[0].y2, 70);
  EXPECT_EQ(answer.lines[1].y2, 61.8523476492163);
  // The third line record, "-1E-05 -2.5 +3 .5", covers an exponent, both signs and a number that
  // starts with its point.
  EXPECT_EQ(answer.lines[2].x1, -1e-5);
  EXPECT_EQ(answer.lines[2].x2, 3);
  EXPECT_EQ(answer.lines[2].y2, 0.5);
  for (const AnswerLine& line : answer.lines) {
    EXPECT_EQ(line.colour, U"2");
  }
  EXPECT_EQ(answer.lines[2].lineNumber, 8);

  ASSERT_EQ(answer.texts.size(), 3u);
  EXPECT_EQ(answer.texts[0].x, 145.75);
  EXPECT_EQ(answer.texts[0].y, 73.7);
  EXPECT_EQ(answer.texts[0].text, U"0");
  EXPECT_EQ(answer.texts[0].textType, U"1");
  EXPECT_EQ(answer.texts[0].colour, U"2");
  // A deviation record without a quote carries no text.
  EXPECT_EQ(answer.texts[1].text, U"");
  // The text runs from the first quote to the end, later quotes included.
  EXPECT_EQ(answer.texts[2].text, U"φ２５ \"A\"");
  // The second "cn" and "lc" records stand after the first two texts, so only this last text takes
  // type 2 and colour 4.
  EXPECT_EQ(answer.texts[2].textType, U"2");
  EXPECT_EQ(answer.texts[2].colour, U"4");
  EXPECT_EQ(answer.texts[2].lineNumber, 14);
}

TEST(ReadAnswer, AcceptsLineEndsOfOtherSystemsAndBareAttributeKeys) {
  // Mixes "\n" with a lone "\r" and ends without a line end, so the last text also shows that an
  // unfinished line is kept.
  const AnswerDrawing answer = readAnswer(U"lg0\nly\rcn\nlt1\nlc\n0 0 1 1\nch 1 2 3 0  \"x");
  ASSERT_EQ(answer.lines.size(), 1u);
  // Empty but set: had the bare "lc" not counted as a colour, the line record would have failed.
  EXPECT_EQ(answer.lines[0].colour, U"");
  ASSERT_EQ(answer.texts.size(), 1u);
  EXPECT_EQ(answer.texts[0].textType, U"");
  EXPECT_EQ(answer.texts[0].text, U"x");
}

TEST(ReadAnswer, FailsNamingTheLineOfARecordItCannotRead) {
  // Unreadable numbers and unknown records give typeMismatch; a wrong count of fields, a missing
  // attribute or a missing line record gives subscriptOutOfRange. The case without "cn" has an
  // "lc" before it, because the colour is checked first and would otherwise be the fault reported.
  const struct {
    const char32_t* answer;
    FailureKind kind;
    const char* words;
  } cases[] = {
      {U"lc1\r\n0 0 1 1\r\nhcw 2.5 3.5\r\n", FailureKind::typeMismatch,
       "line 3: \"hcw 2.5 3.5\" is no record of an answer"},
      {U"lc1\r\n0 0 1 x\r\n", FailureKind::typeMismatch, "line 2: the line record \"0 0 1 x\""},
      {U"lc1\r\n0 0 1\r\n", FailureKind::subscriptOutOfRange,
       "line 2: the line record \"0 0 1\" has 3 fields"},
      {U"lc1\r\n0  0 1 1\r\n", FailureKind::subscriptOutOfRange, "has 5 fields"},
      {U"lc1\r\n0 0 1 1\r\ncn1\r\nch 5 y 0 0  \"a\r\n", FailureKind::typeMismatch,
       "line 4: the text record \"ch 5 y 0 0  \"a\": its y"},
      {U"lc1\r\n0 0 1 1\r\ncn1\r\nch 5\r\n", FailureKind::subscriptOutOfRange, "line 4"},
      {U"0 0 1 1\r\nlc1\r\n", FailureKind::subscriptOutOfRange,
       "line 1: the line record stands before any lc record"},
      {U"lc1\r\n0 0 1 1\r\nch 1 2 3 0  \"a\r\n", FailureKind::subscriptOutOfRange,
       "line 3: the text record stands before any cn record"},
      {U"lg1\r\nly3\r\nlc1\r\ncn2\r\n\r\nch 1 2 3 0  \"a\r\n", FailureKind::subscriptOutOfRange,
       "no line record"},
      {U"", FailureKind::subscriptOutOfRange, "no line record"},
  };
  // The answer is printed with a failed check, as the cases share one line of code.
  for (const auto& c : cases) {
    EXPECT_TRUE(failsWith([&] { readAnswer(c.answer); }, c.kind, c.words)) << toUtf8(c.answer);
  }
}

}  // namespace
}  // namespace diadim::preview
