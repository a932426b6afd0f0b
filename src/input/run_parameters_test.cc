/*
 * Checks the way from the raw command line to RunParameters. commandTokens cuts the line at
 * blanks, startRequest decides whether a run is wanted at all, and readRunParameters converts the
 * tokens in its own fixed order. Most tests take the 18 valid tokens of ordinaryTokens, replace
 * one or two by position and look at the result or at the failure's kind and words. Because the
 * first bad token in conversion order is the one reported, the remaining tokens have to stay
 * valid.
 */
#include "input/run_parameters.h"

#include <gtest/gtest.h>

#include "expect_failure.h"

namespace diadim {
namespace {

using testing::failsWith;

// A token or argument text as the system gives it.
SystemString arg(const Text& text) {
  return encodeArgument(text);
}

// The 18 tokens of an ordinary run, numbered 0 to 17.
CommandTokens ordinaryTokens() {
  // Single blanks only, since a doubled one would add an empty token and move all that follow.
  // Tokens 7, 8 and 9 differ (1, 3, 15), as do 2 and 16, so that a mix-up of these fields shows.
  return commandTokens(arg(U"drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 h7 fits.txt 1 \u03C6"));
}

TEST(CommandTokens, CutsAtEverySingleBlank) {
  // The four tokens are "a", "", "b" and "": the doubled blank and the one at the end each leave
  // an empty token.
  EXPECT_EQ(commandTokens(arg(U"a  b ")).size(), 4u);
  EXPECT_TRUE(commandTokens(arg(U"")).empty());
  // Quotation marks do not hold a token together; they are ordinary characters, and the cut falls
  // inside them.
  EXPECT_EQ(commandTokens(arg(U"\"a b\""))[0], arg(U"\"a"));
}

TEST(StartRequest, OnlyTheOneTokenAsksForTheUsageOrTheVersion) {
  const std::vector<std::pair<Text, StartRequest>> cases = {
      {U"--help", StartRequest::usage},
      {U"/?", StartRequest::usage},
      {U"--version", StartRequest::version},
      {U"--help ", StartRequest::usage},
      {U"--version  ", StartRequest::version},
      {U" --help", StartRequest::run},
      {U"--version x", StartRequest::run},
      {U"--HELP", StartRequest::run},
      {U"-h", StartRequest::run},
      {U"", StartRequest::run},
      {U"drawing.txt 2 2 0 0 0 0 1 3 15 0 N 0 0 h7 fits.txt 1 \u03C6", StartRequest::run},
  };
  // Blanks at the end are not counted, but one at the front is: " --help" gives an empty token and
  // then "--help", two in all, and so asks for a run. An empty line has no token and is a run too.
  for (const auto& [text, request] : cases) {
    EXPECT_EQ(startRequest(commandTokens(arg(text))), request) << toUtf8(text);
  }
}

TEST(ReadRunParameters, ConvertsEveryToken) {
  const RunParameters p = readRunParameters(ordinaryTokens());
  EXPECT_EQ(p.exchangeFileName, SystemPath{arg(U"drawing.txt")});
  EXPECT_EQ(p.lineColor, U"2");
  EXPECT_EQ(p.labelTextType, U"2");
  EXPECT_EQ(p.toleranceTextType, U"1");
  EXPECT_EQ(p.textLift, 1);
  EXPECT_EQ(p.arrowLength, 3);
  EXPECT_EQ(p.arrowHalfAngle, 15);
  EXPECT_EQ(p.extraText, U"");
  ASSERT_TRUE(p.fit);
  EXPECT_EQ(p.fit->fitClass, U"h7");
  EXPECT_EQ(p.fit->fitTableFileName, SystemPath{arg(U"fits.txt")});
  EXPECT_EQ(p.labelMark, U"\u03C6");
}

TEST(ReadRunParameters, TheFileNamesKeepTheSystemsForm) {
  // A name with a byte that is no character of code page 932 (0x80), or with
  // one it cannot hold (u umlaut), reaches the system unchanged.
  CommandTokens tokens = ordinaryTokens();
#ifdef _WIN32
  const SystemString exchange = L"a\u00FC.txt";
  const SystemString fits = L"\u00FC.txt";
#else
  const SystemString exchange = "a\x80.txt";
  const SystemString fits = "\xC3\xBC.txt";
#endif
  // Set directly and not through arg(), because a conversion from Text could not produce these
  // bytes or would change them.
  tokens[0] = exchange;
  tokens[15] = fits;
  const RunParameters p = readRunParameters(tokens);
  EXPECT_EQ(p.exchangeFileName.native, exchange);
  ASSERT_TRUE(p.fit);
  EXPECT_EQ(p.fit->fitTableFileName.native, fits);
}

TEST(ReadRunParameters, TakesTheIntegerPartOfTheModes) {
  CommandTokens tokens = ordinaryTokens();
  tokens[3] = arg(U"1.9");
  tokens[4] = arg(U"-0.5");
  const RunParameters p = readRunParameters(tokens);
  // The modes are rounded down, not towards zero: 1.9 becomes 1, but -0.5 becomes -1.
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
    // Only the whole token "N" or "n" stands for no extra text, so "NN" and "No" are kept as they
    // are.
    CommandTokens tokens = ordinaryTokens();
    tokens[11] = arg(token);
    EXPECT_EQ(readRunParameters(tokens).extraText, extra);
  }
}

TEST(ReadRunParameters, NoFitClassOnlyForzAndZ) {
  for (const auto& [token, given] : std::initializer_list<std::pair<Text, bool>>{
           {U"z", false}, {U"Z", false}, {U"zz", true}, {U"", true}, {U"h7", true}}) {
    CommandTokens tokens = ordinaryTokens();
    tokens[14] = arg(token);
    // An empty token 14 still asks for a fit. It is refused here only on a line with more than 18
    // tokens, where blanks have shifted them, and this line has exactly 18.
    EXPECT_EQ(readRunParameters(tokens).fit.has_value(), given) << toUtf8(token);
  }
}

TEST(ReadRunParameters, UnusedNumberTokensMustStillBeNumbers) {
  // Both tokens are converted and the result is dropped, so a fraction passes while a text that is
  // no number stops the run.
  for (int position : {5, 6}) {
    CommandTokens tokens = ordinaryTokens();
    tokens[static_cast<std::size_t>(position)] = arg(U"2.5");
    EXPECT_NO_THROW(readRunParameters(tokens));
    tokens[static_cast<std::size_t>(position)] = arg(U"abc");
    EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::typeMismatch,
                          "token " + std::to_string(position) + " (unused number) \"abc\""));
  }
}

TEST(ReadRunParameters, TakesTheStyleAndTheCountAsWholeNumbers) {
  // The style is judged where the fit is selected; the count here.
  struct Case {
    Text style;
    Text count;
    double toleranceStyle;
    double diameterCount;
  };
  // What counts is the value and not the spelling: "3.0" and "4E0" are whole. Styles -1 and 7 pass
  // because only wholeness is checked at this point, whereas 9999 is the highest count allowed.
  for (const Case& c : {Case{U"0", U"0", 0, 0}, Case{U"2", U"4", 2, 4}, Case{U"3.0", U"4E0", 3, 4},
                        Case{U"-1", U"1", -1, 1}, Case{U"7", U"9999", 7, 9999}}) {
    CommandTokens tokens = ordinaryTokens();
    tokens[12] = arg(c.style);
    tokens[13] = arg(c.count);
    const RunParameters p = readRunParameters(tokens);
    ASSERT_TRUE(p.fit);
    EXPECT_EQ(p.fit->toleranceStyle, c.toleranceStyle) << toUtf8(c.style);
    EXPECT_EQ(p.diameterCount, c.diameterCount) << toUtf8(c.count);
  }
  // 1.5 would be drawn as 1: it is refused, as is 4.7 for 4.
  for (const auto& [position, text] : std::initializer_list<std::pair<std::size_t, Text>>{
           {12, U"1.5"}, {12, U"-0.5"}, {13, U"4.7"}, {13, U"-0.5"}, {13, U"9999.9"}}) {
    // Wholeness is checked before the range. That is why -0.5 and 9999.9 in token 13 are reported
    // as not whole, although they also lie outside 0 to 9999.
    CommandTokens tokens = ordinaryTokens();
    tokens[position] = arg(text);
    EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::invalidArgument,
                          "\"" + toUtf8(text) + "\" is not a whole number"));
  }
  // Without a fit, token 12 is read but unused: any number does.
  CommandTokens noFit = ordinaryTokens();
  // With "z" in token 14 the style is rounded down and then left out, as there is no fit to hold
  // it.
  noFit[12] = arg(U"2.9");
  noFit[14] = arg(U"z");
  EXPECT_NO_THROW(readRunParameters(noFit));
  // These are whole numbers and so get as far as the range check: 10000 is one above the limit and
  // -1 one below the lowest count. 1e300 is compared as a double, so it needs no conversion to an
  // integer type.
  for (const char32_t* count : {U"10000", U"-1", U"1e300"}) {
    CommandTokens tokens = ordinaryTokens();
    tokens[13] = arg(count);
    EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::invalidArgument,
                          "token 13 (count) \"" + toUtf8(Text(count)) + "\" is no count"));
  }
  // A text that is no number fails in the conversion, before wholeness or range is looked at,
  // hence the other failure kind.
  for (int position : {12, 13}) {
    CommandTokens tokens = ordinaryTokens();
    tokens[static_cast<std::size_t>(position)] = arg(U"abc");
    EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::typeMismatch,
                          "token " + std::to_string(position)));
  }
}

TEST(ReadRunParameters, ReportsTheFirstBadTokenInConversionOrder) {
  // Token 8 is converted before token 7, and 3 before 10.
  CommandTokens tokens = ordinaryTokens();
  // Both tokens are bad, and the one with the higher position is reported.
  tokens[7] = arg(U"x");
  tokens[8] = arg(U"y");
  EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::typeMismatch, "token 8"));
  tokens = ordinaryTokens();
  tokens[10] = arg(U"x");
  // An empty token is no number either. With 18 tokens in all, nothing counts as shifted, but the
  // conversion fails all the same.
  tokens[3] = arg(U"");
  EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::typeMismatch, "token 3"));
}

TEST(ReadRunParameters, AMissingTokenFailsAtTheFirstMissingPositionInOrder) {
  // 17 tokens: everything up to token 16 is there, token 17 is missing.
  CommandTokens tokens = ordinaryTokens();
  // The label mark is the last token to be read, so all conversions before it must succeed for
  // this failure to appear.
  tokens.pop_back();
  EXPECT_TRUE(
      failsWith([&] { readRunParameters(tokens); }, FailureKind::subscriptOutOfRange,
                "the command line has 17 of the 18 tokens; token 17 (label mark) is missing"));
  // 15 tokens: token 16 comes early in the order and is reported first.
  tokens.resize(15);
  // Tokens 15, 16 and 17 are now missing. Token 16 is read together with the texts 1 and 2, long
  // before the fit table's name in token 15.
  EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::subscriptOutOfRange,
                        "token 16 (tolerance text type) is missing"));
}

TEST(ReadRunParameters, ABlankTooManyShiftsTheTokens) {
  // The doubled blank stands behind token 4, so token 5 is empty and the rest move up by one.
  // Tokens 0 to 4 are unharmed, and token 16, now "fits.txt", is only taken as text, which leaves
  // token 5 as the first to fail.
  const CommandTokens tokens =
      commandTokens(arg(U"drawing.txt 2 2 0 0  0 0 1 3 15 0 N 0 0 h7 fits.txt 1 \u03C6"));
  EXPECT_TRUE(failsWith([&] { readRunParameters(tokens); }, FailureKind::typeMismatch,
                        "token 5 (unused number) \"\""));
}

TEST(ReadRunParameters, FurtherTokensChangeNothing) {
  // With 20 tokens the hint about shifted tokens is kept in the parameters, but it is advice for a
  // later failure and does not stop the run. The label mark still comes from position 17, not from
  // the end of the line.
  CommandTokens tokens = ordinaryTokens();
  tokens.push_back(arg(U"extra"));
  tokens.push_back(arg(U"abc"));
  EXPECT_EQ(readRunParameters(tokens).labelMark, U"\u03C6");
}

}  // namespace
}  // namespace diadim
