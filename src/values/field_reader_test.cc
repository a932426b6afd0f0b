/*
 * Checks how readAllFields cuts a text into fields and where it refuses one too many. Both tests
 * go through allFields, which copies the views and fixes the limit at 10.
 */
#include "values/field_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "expect_failure.h"

namespace diadim {
namespace {

// The copies let the fields outlive content, which may be a temporary made from a literal.
std::vector<Text> allFields(const Text& content) {
  std::vector<Text> fields;
  for (const std::u32string_view field : readAllFields(content, 10, MessageId::tooManyRecords)) {
    fields.emplace_back(field);
  }
  return fields;
}

// A separator closes a field, so a text that ends in one gets no further empty field.
TEST(ReadAllFields, ReadsOneFieldPerLineOrComma) {
  const struct {
    const char32_t* content;
    std::vector<Text> fields;
  } cases[] = {
      {U"hp2  130 80\r\n", {U"hp2  130 80"}},
      {U"a,b\r\n", {U"a", U"b"}},
      {U"a\r\n\r\nb\r\n", {U"a", U"", U"b"}},
      {U"a\r\n\r\n", {U"a", U""}},
      {U"a", {U"a"}},
      {U"", {}},
      {U"\r\n", {U""}},
      {U"a,\r\n", {U"a", U""}},
      {U"a\nb\n", {U"a", U"b"}},
      {U"a\rb", {U"a", U"b"}},
      {U"  a b  \r\n", {U"  a b  "}},
      {U"\"x, y\"z,w\r\n", {U"x, y", U"w"}},
      {U"\"quoted\"\r\nnext\r\n", {U"quoted", U"next"}},
      {U"\"open\r\nnext", {U"open\r\nnext"}},
      {U"a\"b\r\n", {U"a\"b"}},
      {U"\u03C625\r\n", {U"\u03C625"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(allFields(c.content), c.fields) << toUtf8(c.content);
  }
}

TEST(ReadAllFields, HoldsAtMostTheLimit) {
  EXPECT_EQ(allFields(U"1,2,3,4,5,6,7,8,9,10").size(), 10u);
  // The line end after 10 adds nothing; the field behind it is the eleventh.
  EXPECT_TRUE(testing::failsWith([] { allFields(U"1,2,3,4,5,6,7,8,9,10\r\neleven\r\n"); },
                                 FailureKind::subscriptOutOfRange, "\"eleven\""));
}

}  // namespace
}  // namespace diadim
