/*
 * Pins down how exchange text becomes a DrawingContext. readExchangeFile cuts the text into
 * records, and interpretExchangeRecords picks the values out of them, using the two text types of
 * RunParameters to choose among a metric record's values; the interpret helper chains both. The
 * tests go from a complete file through missing, repeated and oddly written records to failure
 * kinds, messages and hints, and end with the padding behind a written answer. Many inputs append
 * kPoints because interpretation fails without hp2, hp3 and hp4.
 */
#include "input/exchange_reader.h"

#include <gtest/gtest.h>

#include "expect_failure.h"
#include "platform/file_replacement.h"

namespace diadim {
namespace {

using testing::failsWith;

// Sets only tokens 2 and 16, still as text, since the metric records hcw, hcd and hch are read
// with these two. A bad type such as "x" can therefore get as far as the interpretation, where the
// tests expect it to fail.
RunParameters textTypes(const Text& label, const Text& tolerance) {
  RunParameters p;
  p.labelTextType = label;
  p.toleranceTextType = tolerance;
  return p;
}

// The key hp2 is followed by 2 blanks, hp3 and hp4 by 3; the reader insists on these widths, so
// evening them out would break the tests that use this text. It holds 3 records and ends in a line
// break, and the count to fifty below relies on both.
const Text kPoints = U"hp2  130 80\r\nhp3   150 80\r\nhp4   160 80\r\n";

// The default types take the second value of a metric record for the label and the first for the
// tolerance.
DrawingContext interpret(const Text& file, const RunParameters& p = textTypes(U"2", U"1")) {
  return interpretExchangeRecords(readExchangeFile(file), &p);
}

TEST(ExchangeReader, ReadsTheWorkedExample) {
  const Text file =
      U"hcw 2.5 3.5 5\r\nhcd 0.5 0.75 1\r\nhch 2.5 3.5 5\r\nlg1\r\nly3\r\nhs 1 2 5\r\n"
      U"ci 100 50 12.5\r\nhp1  0 0\r\nhp2  130 80\r\nhp3   150 80\r\nhp4   160 80\r\n";
  const ExchangeRecords records = readExchangeFile(file);
  ASSERT_EQ(records.records.size(), 11u);
  EXPECT_EQ(records.records[0], U"hcw 2.5 3.5 5");
  const RunParameters types = textTypes(U"2", U"1");
  const DrawingContext c = interpretExchangeRecords(records, &types);
  // A text type counts the values behind the key from 1: of "hcw 2.5 3.5 5", label type 2 takes
  // 3.5 and tolerance type 1 takes 2.5.
  EXPECT_EQ(c.labelCharWidth, 3.5);
  EXPECT_EQ(c.toleranceCharWidth, 2.5);
  EXPECT_EQ(c.labelCharGap, 0.75);
  EXPECT_EQ(c.toleranceCharGap, 0.5);
  EXPECT_EQ(c.labelCharHeight, 3.5);
  EXPECT_EQ(c.toleranceCharHeight, 2.5);
  EXPECT_EQ(c.layerGroup, 1);
  EXPECT_EQ(c.layer, 3);
  // Layer groups count from 0, so group 1 takes the second value of "hs 1 2 5".
  EXPECT_EQ(c.drawingScale, 2);
  EXPECT_EQ(c.circleX, 100);
  EXPECT_EQ(c.circleY, 50);
  EXPECT_EQ(c.circleRadius, 12.5);
  EXPECT_EQ(c.hp2.x, 130);
  EXPECT_EQ(c.hp2.y, 80);
  EXPECT_EQ(c.hp3.x, 150);
  EXPECT_EQ(c.hp4.x, 160);
  EXPECT_EQ(c.hp4.y, 80);

  // Any order of the lines gives the same context: the scale looks at the
  // layer group of the whole file.
  const Text reordered =
      U"hp4   160 80\r\nhs 1 2 5\r\nhp3   150 80\r\nci 100 50 12.5\r\nhp2  130 80\r\n"
      U"hch 2.5 3.5 5\r\nhp1  0 0\r\nly3\r\nhcd 0.5 0.75 1\r\nlg1\r\nhcw 2.5 3.5 5\r\n";
  // In this order hs stands before lg1. A scale chosen while hs is being read would still see
  // layer group 0 and give 1 instead of 2.
  const DrawingContext r = interpret(reordered);
  EXPECT_EQ(r.drawingScale, 2);
  EXPECT_EQ(r.labelCharGap, 0.75);
  EXPECT_EQ(r.hp2.x, 130);
}

TEST(ExchangeReader, LeavesWhatNoRecordGave) {
  const DrawingContext c = interpret(kPoints);
  EXPECT_EQ(c.layerGroup, 0);
  // The layer is optional, so a file without an ly record differs from one that gives layer 0; the
  // layer group and the scale have no such state and stay 0.
  EXPECT_FALSE(c.layer.has_value());
  EXPECT_EQ(c.drawingScale, 0);
  EXPECT_EQ(c.circleRadius, 0);
  EXPECT_EQ(c.labelCharWidth, 0);
}

TEST(ExchangeReader, RecognisesRecordsByTheirLeadingCharactersAlone) {
  const DrawingContext c =
      interpret(U"hcwx 1 2\r\nHCW 9 9\r\nLG5\r\nHp2  1 1\r\nlg12\r\nly15\r\nhs 9 9 4\r\n" + kPoints,
                textTypes(U"1", U"2"));
  // "hcwx 1 2" counts as an hcw record because its first characters match. Case matters: "HCW 9 9"
  // comes later in the file and would otherwise have made both widths 9.
  EXPECT_EQ(c.labelCharWidth, 1);
  EXPECT_EQ(c.toleranceCharWidth, 2);
  EXPECT_EQ(c.layerGroup, 2);  // only the last character is read
  EXPECT_EQ(c.layer, 5);
  EXPECT_EQ(c.drawingScale, 4);  // field 3, for layer group 2
  EXPECT_EQ(c.hp2.x, 130);
}

TEST(ExchangeReader, LaterRecordsWinAndOnlyTheLastPointIsConverted) {
  const DrawingContext c =
      interpret(U"ci 1 2 3\r\nhp2  a b\r\nci 4 5 6\r\nhcw 1 2 3\r\nhcw 7 8 9\r\n" + kPoints,
                textTypes(U"1", U"1"));
  EXPECT_EQ(c.circleX, 4);
  EXPECT_EQ(c.circleRadius, 6);
  // Both text types are 1, so label and tolerance share the first value of the last hcw record, 7
  // and not 1.
  EXPECT_EQ(c.labelCharWidth, 7);
  EXPECT_EQ(c.toleranceCharWidth, 7);
  // The first hp2 record holds "a b", which would fail as a number; the hp2 record of kPoints
  // replaces it before any conversion.
  EXPECT_EQ(c.hp2.x, 130);
}

TEST(ExchangeReader, ReadsFiftyRecordsAndFailsOnTheFiftyFirst) {
  Text fifty = kPoints;
  // Starts at 3 for the records already in kPoints: 47 more make 50.
  for (int i = 3; i < 50; ++i) {
    fifty += U"x\r\n";
  }
  EXPECT_EQ(readExchangeFile(fifty).records.size(), 50u);
  // The filler records "x" match no key and are passed over.
  EXPECT_NO_THROW(interpret(fifty));
  // The line break behind the 50th record begins no further record, so "y" is the 51st. The comma
  // case cuts off the last "x" with its line break, 3 characters, and puts "a,b" there: 49 + 2 =
  // 51.
  EXPECT_TRUE(failsWith([&] { readExchangeFile(fifty + U"y\r\n"); },
                        FailureKind::subscriptOutOfRange, "more than 50 records"));
  // A comma makes two records of one line.
  EXPECT_TRUE(failsWith([&] { readExchangeFile(fifty.substr(0, fifty.size() - 3) + U"a,b\r\n"); },
                        FailureKind::subscriptOutOfRange));
  // An empty file passes the reading step; it is the interpretation that misses the points.
  EXPECT_TRUE(readExchangeFile(U"").records.empty());
}

TEST(ExchangeReader, FailsAtTheRecordThatCannotBeRead) {
  // Each row gives a file, its text types, and the kind and words of the failure. Type 0 points at
  // the key itself, so "hch" fails as no number, while -1 and 3 point outside the record. Two
  // blanks between coordinates cut the point short: "hp2  130  80" leaves "130" without a y. In
  // "ci 1  2 3" the doubled blank makes the y an empty token, and "circle of 1 2 3" is taken for a
  // ci record by its first two letters, with "of" as its x.
  const struct {
    Text file;
    RunParameters parameters;
    FailureKind kind;
    std::string words;
  } cases[] = {
      {U"", textTypes(U"2", U"1"), FailureKind::subscriptOutOfRange, "no hp2 record"},
      {U"hp2  130 80\r\nhp4   160 80\r\n", textTypes(U"2", U"1"), FailureKind::subscriptOutOfRange,
       "no hp3 record"},
      {U"hcw 1 2\r\n" + kPoints, textTypes(U"x", U"1"), FailureKind::typeMismatch,
       "token 2 (label text type)"},
      {U"hcw 1 2\r\n" + kPoints, textTypes(U"1", U""), FailureKind::typeMismatch,
       "token 16 (tolerance text type)"},
      {U"hcw 1 2\r\n" + kPoints, textTypes(U"3", U"1"), FailureKind::subscriptOutOfRange,
       "exchange record 1 \"hcw 1 2\" lacks the character width for text type 3"},
      {U"hcd 1 2\r\n" + kPoints, textTypes(U"-1", U"1"), FailureKind::subscriptOutOfRange,
       "lacks the character gap for text type -1"},
      {U"hch 1 2\r\n" + kPoints, textTypes(U"0", U"1"), FailureKind::typeMismatch, "\"hch\""},
      {U"hch 1 x\r\n" + kPoints, textTypes(U"1", U"2"), FailureKind::typeMismatch, "\"x\""},
      {U"lg\r\n" + kPoints, textTypes(U"1", U"1"), FailureKind::typeMismatch, "layer group"},
      {U"lyA\r\n" + kPoints, textTypes(U"1", U"1"), FailureKind::typeMismatch, "the layer"},
      {U"hp1 x\r\n" + kPoints, textTypes(U"1", U"1"), FailureKind::subscriptOutOfRange,
       "has no point: its key must be followed by 2 blanks"},
      {U"hp2 130 80\r\nhp3   150 80\r\nhp4   160 80\r\n", textTypes(U"1", U"1"),
       FailureKind::subscriptOutOfRange, "exchange record 1 \"hp2 130 80\""},
      {U"hp2  130  80\r\nhp3   150 80\r\nhp4   160 80\r\n", textTypes(U"1", U"1"),
       FailureKind::subscriptOutOfRange, "the hp2 point \"130\" lacks its y"},
      {U"hp2  130 80\r\nhp3  150 80\r\nhp4   160 80\r\n", textTypes(U"1", U"1"),
       FailureKind::subscriptOutOfRange, "followed by 3 blanks"},
      {U"hp2  130 8O\r\nhp3   150 80\r\nhp4   160 80\r\n", textTypes(U"1", U"1"),
       FailureKind::typeMismatch, "the hp2 point's y \"8O\""},
      {U"hs 1\r\nlg1\r\n" + kPoints, textTypes(U"1", U"1"), FailureKind::subscriptOutOfRange,
       "exchange record 1 \"hs 1\" lacks the scale for layer group 1"},
      {U"hs 1 x\r\nlg1\r\n" + kPoints, textTypes(U"1", U"1"), FailureKind::typeMismatch, "\"x\""},
      {U"ci 1 2\r\n" + kPoints, textTypes(U"1", U"1"), FailureKind::subscriptOutOfRange,
       "exchange record 1 \"ci 1 2\" lacks the circle's radius"},
      {U"ci 1  2 3\r\n" + kPoints, textTypes(U"1", U"1"), FailureKind::typeMismatch,
       "the y of the circle's centre in exchange record 1 \"ci 1  2 3\" \"\" is not a number"},
      {U"circle of 1 2 3\r\n" + kPoints, textTypes(U"1", U"1"), FailureKind::typeMismatch,
       "the x of the circle's centre in exchange record 1 \"circle of 1 2 3\" \"of\""},
  };
  for (const auto& c : cases) {
    // The rows share this one assertion, so the file's text is printed to tell which of them
    // failed.
    EXPECT_TRUE(failsWith([&] { interpret(c.file, c.parameters); }, c.kind, c.words))
        << toUtf8(c.file);
  }
}

// What to do next names the form of the record that could not be read; a
// record read by its last character leaves it to the failure's kind.
TEST(ExchangeReader, SaysHowTheRecordThatCannotBeReadIsWritten) {
  // Every row is read with label type 2 and tolerance type 1. "hcw 1" therefore fails for want of
  // a second value, and "hcd 1 x" because the label's value is "x".
  const struct {
    Text file;
    const char* hint;
  } cases[] = {
      {U"hcw 1\r\n" + kPoints, "A record \"hcw v1 v2 ...\" gives one value"},
      {U"hcd 1 x\r\n" + kPoints, "A record \"hcd v1 v2 ...\" gives one value"},
      {U"hch\r\n" + kPoints, "A record \"hch v1 v2 ...\" gives one value"},
      {U"hp1 0 0\r\n" + kPoints, "A point record reads \"hp1\", 2 blanks"},
      {U"hp2  1\r\nhp3   1 1\r\nhp4   1 1\r\n", "A point record reads \"hp2\", 2 blanks"},
      {U"hp2  1 1\r\nhp3  1 1\r\nhp4   1 1\r\n", "A point record reads \"hp3\", 3 blanks"},
      {U"hp2  1 1\r\nhp3   1 1\r\nhp4   1 y\r\n", "A point record reads \"hp4\", 3 blanks"},
      {U"hs\r\n" + kPoints, "A scale record reads"},
      {U"ci 1 2 x\r\n" + kPoints, "A circle record reads"},
      {U"lgx\r\n" + kPoints, "Check the value named above"},
      {U"ly\r\n" + kPoints, "Check the value named above"},
  };
  for (const auto& c : cases) {
    // A try block is used instead of failsWith because the hint is to be compared, and that needs
    // the caught Failure itself.
    try {
      interpret(c.file, textTypes(U"2", U"1"));
      // Reached only when nothing was thrown; without it such a row would pass unnoticed.
      ADD_FAILURE() << toUtf8(c.file) << " did not fail";
    } catch (const Failure& failure) {
      // rfind with position 0 finds the text only at the very start, so this checks how the hint
      // begins and leaves the rest of its wording free.
      EXPECT_EQ(messageText(hintOf(failure), Language::english).rfind(c.hint, 0), 0u)
          << toUtf8(c.file) << ": " << messageText(hintOf(failure), Language::english);
    }
  }
}

TEST(ExchangeReader, TextTypesAreNoNumbersUntilAMetricRecordNeedsThem) {
  // Neither "" nor "x" is a number, but kPoints holds no hcw, hcd or hch record that would have
  // them converted.
  EXPECT_NO_THROW(interpret(kPoints, textTypes(U"", U"x")));
}

TEST(ExchangeReader, AFirstPointRecordNeedsOnlyItsSeparator) {
  // The first hp2 has its 2 blanks but no numbers behind them; the y of 80 comes from the later
  // hp2 in kPoints.
  EXPECT_EQ(interpret(U"hp2  a b\r\n" + kPoints).hp2.y, 80);
}

TEST(ExchangeReader, WithoutTextTypesPassesOverTheMetricRecordsAndReadsTheRest) {
  const ExchangeRecords records =
      readExchangeFile(U"hcw x\r\nhch 2.5 3.5 5\r\nlg1\r\nhs 1 2\r\nci 1 2 3\r\n" + kPoints);
  // With no parameters there is no text type to choose a value by, so even "hcw x" passes and the
  // label metrics stay 0. The scale depends on the layer group alone and is still read: lg1 takes
  // 2 from "hs 1 2".
  const DrawingContext c = interpretExchangeRecords(records);
  EXPECT_EQ(c.labelCharWidth, 0);
  EXPECT_EQ(c.labelCharHeight, 0);
  EXPECT_EQ(c.drawingScale, 2);
  EXPECT_EQ(c.circleRadius, 3);
  EXPECT_EQ(c.hp4.x, 160);
  // The skipped hcw record still counts, which makes ly record 2. The text has no points either,
  // so the layer must be reported before the missing hp2.
  EXPECT_TRUE(failsWith([] { interpretExchangeRecords(readExchangeFile(U"hcw x\r\nly")); },
                        FailureKind::typeMismatch, "the layer of exchange record 2"));
}

// The answer written into the file itself is padded to the file's old length
// with what this reader takes for empty records, whatever the gap.
TEST(ExchangeReader, ReadsTheAnswersPaddingAsEmptyRecords) {
  const std::string answer = "lg1\r\nly3\r\nlc2\r\n";
  // Tries gaps of 0 to 9 characters, so that both even and odd ones occur; a gap need not be a
  // multiple of a two-character line break.
  for (std::size_t length = answer.size(); length <= answer.size() + 9; ++length) {
    const std::string padded = paddedWithEmptyLines(answer, length);
    ASSERT_EQ(padded.size(), length);
    // Widens byte by byte, which is enough because the answer is plain ASCII.
    const ExchangeRecords read = readExchangeFile(Text(padded.begin(), padded.end()));
    // Must stop the test on failure, since begin() + 3 below would run past the end of a shorter
    // vector.
    ASSERT_GE(read.records.size(), 3u) << length;
    EXPECT_EQ(std::vector<Text>(read.records.begin(), read.records.begin() + 3),
              (std::vector<Text>{U"lg1", U"ly3", U"lc2"}))
        << length;
    // The number of padding records is left open; only their emptiness matters.
    for (std::size_t i = 3; i < read.records.size(); ++i) {
      EXPECT_EQ(read.records[i], U"") << length << ", record " << i;
    }
  }
}

}  // namespace
}  // namespace diadim
