/*
 * Checks line-end lengths at chosen positions, including inside a CR LF and at the end of a text.
 */
#include "values/line_ends.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace diadim {
namespace {

// In CR CR LF the first CR stands alone and gives 1; the second takes the LF and gives 2.
TEST(LineEndLength, IsCrLfOrALoneLfOrCr) {
  const struct {
    const char32_t* text;
    std::size_t position;
    std::size_t length;
  } cases[] = {
      {U"a\r\nb", 1, 2}, {U"a\nb", 1, 1},   {U"a\rb", 1, 1},   {U"a\r", 1, 1},
      {U"\n\r", 0, 1},   {U"\r\r\n", 0, 1}, {U"\r\r\n", 1, 2}, {U"a\r\nb", 0, 0},
      {U"a\r\nb", 2, 1}, {U"a", 1, 0},      {U"", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lineEndLength(c.text, c.position), c.length)
        << toUtf8(c.text) << " at " << c.position;
  }
}

}  // namespace
}  // namespace diadim
