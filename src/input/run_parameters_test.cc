#include "input/run_parameters.h"

#include <gtest/gtest.h>

#include "expect_failure.h"

namespace diadim {
namespace {

using testing::failsWith;

// The 18 tokens of an ordinary run, numbered 0 to 17.
Fields ordinaryTokens() {
  return commandTokens(U"drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 h7 fits.txt 1 \u03C6");
}

TEST(CommandTokens, CutsAtEverySingleBlank) {
  EXPECT_EQ(commandTokens(U"a  b ").size(), 4u);
  EXPECT_TRUE(commandTokens(U"").empty());
  EXPECT_EQ(commandTokens(U"\"a b\"")[0], U"\"a");
}

TEST(ReadRunParameters, ConvertsEveryToken) {
  const RunParameters p = readRunParameters(ordinaryTokens());
  EXPECT_EQ(p.exchangeFileName, U"drawing.txt");
  EXPECT_EQ(p.lineColor, U"2");
  EXPECT_EQ(p.labelTextType, U"2");
  EXPECT_EQ(p.toleranceTextType, U"1");
  EXPECT_EQ(p.textLift, 1);
  EXPECT_EQ(p.arrowLength, 3);
  EXPECT_EQ(p.arrowHalfAngle, 15);
  EXPECT_EQ(p.extraText, U"");
  EXPECT_EQ(p.fitClass, U"h7");
  EXPECT_EQ(p.fitTableFileName, U"");  // taken only when the fit table is read
  EXPECT_EQ(p.labelMark, U"\u03C6");
  EXPECT_TRUE(fitClassGiven(p));
}

TEST(ReadRunParameters, TakesTheIntegerPartOfTheModes) {
  Fields tokens = ordinaryTokens();
  tokens[3] = U"1.9";
  tokens[4] = U"-0.5";
  const RunParameters p = readRunParameters(tokens);
  EXPECT_EQ(p.labelWidthMode, 1);
  EXPECT_EQ(p.extraTextPlacement, -1);
}

TEST(ReadRunParameters, EmptiesTheExtraTextOnlyForNAndn) {
  for (const auto& [token, extra] :
       std::initializer_list<std::pair<Text, Text>>{{U"N", U""},
                                                    {U"n", U""},
                                                    {U"NN", U"NN"},
                                                    {U"No", U"No"},
                                                    {U"", U""},
                                                    {U"\u5F84", U"\u5F84"}}) {
    Fields tokens = ordinaryTokens();
    tokens[11] = token;
    EXPECT_EQ(readRunParameters(tokens).extraText, extra);
  }
}

TEST(ReadRunParameters, NoFitClassOnlyForzAndZ) {
  for (const auto& [token, given] : std::initializer_list<std::pair<Text, bool>>{
           {U"z", false}, {U"Z", false}, {U"zz", true}, {U"", true}, {U"h7", true}}) {
    Fields tokens = ordinaryTokens();
    tokens[14] = token;
    EXPECT_EQ(fitClassGiven(readRunParameters(tokens)), given) << toUtf8(token);
  }
}

TEST(ReadRunParameters, UnusedNumberTokensMustStillBeNumbers) {
  for (int position : {5, 6, 12, 13}) {
    Fields tokens = ordinaryTokens();
    tokens[static_cast<std::size_t>(position)] = U"2.5";
    EXPECT_NO_THROW(readRunParameters(tokens));
    tokens[static_cast<std::size_t>(position)] = U"abc";
    EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::typeMismatch,
                          "token " + std::to_string(position) + " (unused number) \"abc\""));
  }
}

TEST(ReadRunParameters, ReportsTheFirstBadTokenInConversionOrder) {
  // Token 8 is converted before token 7, and 3 before 10.
  Fields tokens = ordinaryTokens();
  tokens[7] = U"x";
  tokens[8] = U"y";
  EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::typeMismatch, "token 8"));
  tokens = ordinaryTokens();
  tokens[10] = U"x";
  tokens[3] = U"";
  EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::typeMismatch, "token 3"));
}

TEST(ReadRunParameters, AMissingTokenFailsAtTheFirstMissingPositionInOrder) {
  // 17 tokens: everything up to token 16 is there, token 17 is missing.
  Fields tokens = ordinaryTokens();
  tokens.pop_back();
  EXPECT_TRUE(
      failsWith([&] { readRunParameters(tokens); }, FailureKind::subscriptOutOfRange,
                "the command line has 17 of the 18 tokens; token 17 (label mark) is missing"));
  // 15 tokens: token 16 comes early in the order and is reported first.
  tokens.resize(15);
  EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::subscriptOutOfRange,
                        "token 16 (tolerance text type) is missing"));
}

TEST(ReadRunParameters, ABlankTooManyShiftsTheTokens) {
  const Fields tokens =
      commandTokens(U"drawing.txt 2 2 0 0  0 0 1 3 15 0 N 0 0 h7 fits.txt 1 \u03C6");
  EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::typeMismatch,
                        "token 5 (unused number) \"\""));
}

TEST(ReadRunParameters, FurtherTokensChangeNothing) {
  Fields tokens = ordinaryTokens();
  tokens.push_back(U"extra");
  tokens.push_back(U"abc");
  EXPECT_EQ(readRunParameters(tokens).labelMark, U"\u03C6");
}

}  // namespace
}  // namespace diadim
