/*
 * Pins down the functions that cut records into fields, mostly by tables of an input and its
 * expected result. The splitText cases spell out their fields, and the fieldOf test then takes
 * splitText's result as its reference, so a wrong split shows first in the SplitText tests.
 * Failures count as results too: they are compared by kind and, in places, by their words.
 */
#include "values/text_cutting.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "expect_failure.h"

namespace diadim {
namespace {

using testing::failsWith;

TEST(SplitText, CutsAtEveryWholeSeparatorKeepingEmptyFields) {
  const struct {
    const char32_t* text;
    const char32_t* separator;
    // The scan goes from left to right and separators do not overlap: three blanks cut at two
    // leave the third at the head of the next field, " b". An empty text has no fields, not one
    // empty field.
    Fields fields;
  } cases[] = {
      {U"a b", U" ", {U"a", U"b"}},
      {U"a  b", U" ", {U"a", U"", U"b"}},
      {U" a ", U" ", {U"", U"a", U""}},
      {U"hp2  130 80", U"  ", {U"hp2", U"130 80"}},
      {U"a   b", U"  ", {U"a", U" b"}},
      {U"hp2   130 80", U"  ", {U"hp2", U" 130 80"}},
      {U"hp2  130  80", U"  ", {U"hp2", U"130", U"80"}},
      {U"130", U" ", {U"130"}},
      {U"h7/18/0/-0.018", U"/", {U"h7", U"18", U"0", U"-0.018"}},
      {U"", U" ", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitText(c.text, c.separator), c.fields) << toUtf8(c.text);
  }
}

TEST(FieldOf, IsTheFieldOfTheSplitOrTheSameFailure) {
  const struct {
    const char32_t* text;
    const char32_t* separator;
  } cases[] = {
      {U"a b", U" "},  {U"a  b", U" "}, {U" a ", U" "}, {U"hp2   130 80", U"  "},
      {U"130", U" "},  {U"", U" "},     {U"ab", U"ab"}, {U"h7/18/0/-0.018", U"/"},
      {U"a b ", U" "},
  };
  const Message hint{MessageId::hintCircleRecord};
  for (const auto& c : cases) {
    const Fields fields = splitText(c.text, c.separator);
    // Runs one position past each end: for "a b" 0 and 1 must match, -1 and 2 must fail; for ""
    // both -1 and 0 fail. The size is cast because against an unsigned one -1 would turn huge and
    // the loop would never start.
    for (long long position = -1; position <= static_cast<long long>(fields.size()); ++position) {
      if (position >= 0 && position < static_cast<long long>(fields.size())) {
        EXPECT_EQ(fieldOf(c.text, c.separator, position, testing::kSomeValue, hint),
                  fields[static_cast<std::size_t>(position)])
            << toUtf8(c.text) << " " << position;
      } else {
        EXPECT_TRUE(
            failsWith([&] { fieldOf(c.text, c.separator, position, testing::kSomeValue, hint); },
                      FailureKind::subscriptOutOfRange, "the diameter of the circle"))
            << toUtf8(c.text) << " " << position;
      }
    }
  }
}

// The words of a failure are made only when the step fails.
TEST(FieldOf, NamesWhatIsMissingOnlyWhenItFails) {
  int made = 0;
  // Captures the counter by reference, so that each call shows outside the lambda.
  const auto missing = [&made] {
    ++made;
    return Message{MessageId::exchangeRecord, {integer("number", 2), quoted("text", U"hs 1 2")}};
  };
  const Message hint{MessageId::hintScaleRecord};
  EXPECT_EQ(fieldOf(U"hs 1 2", U" ", 1LL, missing, hint), U"1");
  EXPECT_EQ(made, 0);
  try {
    fieldOf(U"hs 1 2", U" ", 3LL, missing, hint);
    // Reached only when fieldOf returns; without it the checks in the handler would be skipped
    // silently.
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind, FailureKind::subscriptOutOfRange);
    EXPECT_EQ(detailText(failure), "exchange record 2 \"hs 1 2\"");
    // ASSERT leaves the test here, so the next line never reads an empty optional.
    ASSERT_TRUE(failure.hint.has_value());
    EXPECT_EQ(failure.hint->id, MessageId::hintScaleRecord);
  }
  EXPECT_EQ(made, 1);
}

TEST(SplitText, MakesAtMostTheFieldsAskedFor) {
  const struct {
    const char32_t* text;
    // Fields past the limit are dropped, not joined to the last one: the fourth stays "-0.018"
    // though "/x/y" follows. A limit of 0 gives no fields even for a filled text.
    std::size_t most;
    Fields fields;
  } cases[] = {
      {U"h7/18/0/-0.018", 4, {U"h7", U"18", U"0", U"-0.018"}},
      {U"h7/18/0/-0.018/x/y", 4, {U"h7", U"18", U"0", U"-0.018"}},
      {U"h7/18", 4, {U"h7", U"18"}},
      {U"h7//", 4, {U"h7", U"", U""}},
      {U"////////", 2, {U"", U""}},
      {U"", 4, {}},
      {U"h7/18", 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitText(c.text, U"/", c.most), c.fields) << toUtf8(c.text);
  }
}

// The same splitter cuts bytes: command lines, files in the tools.
TEST(SplitAt, CutsBytesAsItCutsText) {
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(splitAt<char>("a  b ", " "), (Pieces{"a", "", "b", ""}));
  // A closing line end leaves an empty last piece, so two lines give three pieces.
  EXPECT_EQ(splitAt<char>("x\r\ny\r\n", "\r\n"), (Pieces{"x", "y", ""}));
  EXPECT_EQ(splitAt<char>("", ","), Pieces{});
}

// No blank need follow the key: "hcwx 1" also has the key "hcw", so a match alone does not tell
// the two apart. An empty key fits every record here.
TEST(HasKey, IsTheExactCaseSensitiveStartOfTheRecord) {
  const struct {
    const char32_t* record;
    const char32_t* key;
    bool has;
  } cases[] = {
      {U"hcw 2.5", U"hcw", true}, {U"hcwx 1", U"hcw", true},   {U"hcw", U"hcw", true},
      {U"hc", U"hcw", false},     {U"HCW 2.5", U"hcw", false}, {U" hcw", U"hcw", false},
      {U"circle", U"ci", true},   {U"", U"lg", false},         {U"lg1", U"", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hasKey(c.record, c.key), c.has) << toUtf8(c.record) << " / " << toUtf8(c.key);
  }
}

TEST(FieldAt, FailsOutsideTheList) {
  const Fields fields = splitText(U"ci 1 2", U" ");
  // Positions count from 0, with "ci" at 0, so 2 is the last valid one.
  EXPECT_EQ(fieldAt(fields, 2LL, testing::kSomeValue), U"2");
  EXPECT_TRUE(failsWith([&] { fieldAt(fields, 3LL, testing::kSomeValue); },
                        FailureKind::subscriptOutOfRange,
                        "the diameter of the circle has no field 3"));
  EXPECT_TRUE(failsWith([&] { fieldAt(fields, -1LL, testing::kSomeValue); },
                        FailureKind::subscriptOutOfRange));
  EXPECT_TRUE(failsWith([&] { fieldAt(Fields{}, 0LL, testing::kSomeValue); },
                        FailureKind::subscriptOutOfRange));
}

TEST(RightChars, TakeAtMostTheWholeText) {
  EXPECT_EQ(rightChars(U"lg12", 1), U"2");
  EXPECT_EQ(rightChars(U"ab", 0), U"");
  // Asking for more characters than there are is no failure.
  EXPECT_EQ(rightChars(U"", 1), U"");
}

}  // namespace
}  // namespace diadim
