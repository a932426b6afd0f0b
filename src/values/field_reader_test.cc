#include "values/field_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "expect_failure.h"

namespace diadim {
namespace {

std::vector<Text> allFields(const Text& content) {
  TextFile file{&content};
  std::vector<Text> fields;
  while (!atEnd(file)) {
    fields.push_back(readField(file));
  }
  return fields;
}

TEST(ReadField, ReadsOneFieldPerLineOrComma) {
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
    // The places of the fields hold the same texts.
    const Text content = c.content;
    std::vector<Text> placed;
    for (const FieldSpan span : findAllFields(content, 10, MessageId::tooManyRecords, 0)) {
      placed.emplace_back(fieldText(content, span));
    }
    EXPECT_EQ(placed, c.fields) << toUtf8(c.content);
  }
}

TEST(ReadField, FailsAtTheEndOfTheFile) {
  const Text content = U"a\r\n";
  TextFile file{&content};
  readField(file);
  EXPECT_TRUE(testing::failsWith([&] { readField(file); }, FailureKind::readPastEndOfFile));
}

}  // namespace
}  // namespace diadim
