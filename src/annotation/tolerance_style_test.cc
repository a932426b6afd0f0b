/*
 * Tries each form of token 14 with every style and with numbers that are no style, then checks the
 * wording of the failures. Requests are built from the token's text through toleranceFormOf, so
 * the reading of the form is tested along with the choice of style.
 */
#include "annotation/tolerance_style.h"

#include <gtest/gtest.h>

#include "expect_failure.h"

namespace diadim {
namespace {

using testing::failsWith;

// The style is a double, as in the request, so that values outside the enum can be passed.
FitRequest requestFor(const Text& token, double style) {
  return {token, toleranceFormOf(token), {}, std::nullopt, style};
}

TEST(ToleranceStyle, EachFormOfToken14TakesTheStylesItCanBeWrittenIn) {
  // The styles 0 to 3 that each form takes; any other style fails for all.
  struct Case {
    Text token;
    // Indexed by the style's number: H7/g6 takes 0 and 1 only.
    bool takes[4];
  };
  const Case cases[] = {
      {U"h7", {true, true, true, true}},
      {U"6j", {true, true, true, true}},
      {U"H7/g6", {true, true, false, false}},
      {U"+0.1/-0.05", {true, false, false, false}},
      {U"\u00B10.05", {true, false, false, false}},
  };
  for (const Case& c : cases) {
    for (int style = 0; style < 4; ++style) {
      // A lambda, so that one call serves both the comparison of its value and failsWith, which
      // has to run it itself.
      const auto step = [&] { return toleranceStyleOf(requestFor(c.token, style)); };
      if (c.takes[style]) {
        EXPECT_EQ(step(), static_cast<ToleranceStyle>(style)) << toUtf8(c.token) << " " << style;
      } else {
        EXPECT_TRUE(failsWith(step, FailureKind::invalidArgument, "token 12 (tolerance style)"))
            << toUtf8(c.token) << " " << style;
      }
    }
    // Both neighbours of the range and a large value. The message is the same for every form,
    // which shows that the range is judged before the form.
    for (const double style : {-1.0, 4.0, 1e9}) {
      EXPECT_TRUE(failsWith([&] { toleranceStyleOf(requestFor(c.token, style)); },
                            FailureKind::invalidArgument, "is no tolerance style"));
    }
  }
}

TEST(ToleranceStyle, AFailureNamesTheStyleAndTheFormAndSaysWhatToGive) {
  // Caught by hand because the hint is examined as well as the detail.
  try {
    toleranceStyleOf(requestFor(U"H7/g6", 2));
    FAIL() << "a combined fit in parentheses was taken";
  } catch (const Failure& failure) {
    EXPECT_EQ(detailText(failure),
              "token 12 (tolerance style) 2 (the deviations in parentheses) is not drawn for the "
              "combined fit \"H7/g6\", which shows its two classes only");
    // The hint can be dereferenced because failForForm gives one with each failure.
    EXPECT_NE(messageText(*failure.hint, Language::english).find("give token 12 0 or 1"),
              std::string::npos);
  }
  EXPECT_TRUE(failsWith([] { toleranceStyleOf(requestFor(U"+0.1/-0.05", 3)); },
                        FailureKind::invalidArgument,
                        "3 (the limit sizes in parentheses) needs a fit class as token 14"));
}

}  // namespace
}  // namespace diadim
