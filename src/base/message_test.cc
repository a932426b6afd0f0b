/*
 * Checks the catalogue and the way messages are written from it. Two tests go through the ids of
 * testing::allMessages(), so a new entry that this list includes is covered without a test of its
 * own. The others pin down exact texts: nesting, the cut at 40 characters, paths, escaping and the
 * failure line. Quoting is tested through quotedText, since the functions that do it are local to
 * message.cc.
 */
#include "base/message.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/failure.h"
#include "catalogue_checks.h"

namespace diadim {
namespace {

// A text as the messages quote it: a quoted argument, shown by a message that
// puts nothing beside it but, in English, a blank in front.
std::string quotedText(const Text& text, Language language) {
  // The empty point argument leaves just the quoted text and what the entry itself puts around it.
  // Leaving the argument out instead would show the mark {point}.
  const std::string shown = messageText(
      {MessageId::pointWithText, {plain("point", U""), quoted("text", text)}}, language);
  // Drops that one blank. If the English entry ever lost it, this would cut off the opening
  // quotation mark instead.
  return language == Language::english ? shown.substr(1) : shown;
}

TEST(MessageCatalogue, EveryMessageHasBothLanguagesWithTheSameArguments) {
  for (const MessageId id : testing::allMessages()) {
    const std::string_view english = catalogueText(id, Language::english);
    const std::string_view japanese = catalogueText(id, Language::japanese);
    const auto number = static_cast<int>(id);
    EXPECT_FALSE(english.empty()) << "message " << number << " has no English text";
    EXPECT_FALSE(japanese.empty()) << "message " << number << " has no Japanese text: " << english;
    EXPECT_EQ(testing::argumentNamesOf(english), testing::argumentNamesOf(japanese))
        << "message " << number << ": " << english << " / " << japanese;
    EXPECT_EQ(toUtf8(fromUtf8(japanese)), japanese) << "message " << number << " is not UTF-8";
  }
}

TEST(MessageCatalogue, EveryMessageShowsEachOfItsArgumentsInBothLanguages) {
  for (const MessageId id : testing::allMessages()) {
    Message message{id};
    const std::set<std::string> names =
        testing::argumentNamesOf(catalogueText(id, Language::english));
    for (const std::string& name : names) {
      message.arguments.push_back(plain(name, fromUtf8("<" + name + ">")));
    }
    for (const Language language : {Language::english, Language::japanese}) {
      const std::string text = messageText(message, language);
      EXPECT_EQ(text.find('{'), std::string::npos) << text;
      for (const std::string& name : names) {
        EXPECT_NE(text.find("<" + name + ">"), std::string::npos) << name << " in " << text;
      }
    }
  }
}

TEST(MessageText, PutsInTheArgumentsAtAnyDepth) {
  // The role sits in the token message, which becomes the {what} of the failure, so messageText
  // has to call itself twice to reach it. The inner message gives "token 5 (unused number)", and
  // the outer one puts that in front of the quoted text.
  const Message token{MessageId::token,
                      {integer("number", 5), nested("role", {MessageId::roleUnusedNumber})}};
  const Message failure{MessageId::notANumber, {nested("what", token), quoted("text", U"1,5")}};
  EXPECT_EQ(messageText(failure, Language::english),
            "token 5 (unused number) \"1,5\" is not a number");
  EXPECT_EQ(messageText(failure, Language::japanese),
            "トークン 5（未使用の数値）「1,5」は数値ではありません");
  // An argument the site did not give shows as its mark, so that a test sees it.
  EXPECT_EQ(messageText({MessageId::notANumber, {quoted("text", U"x")}}, Language::english),
            "{what} \"x\" is not a number");
}

TEST(QuotedText, CutsAfterFortyCharactersAndTellsTheLength) {
  // The lengths 39, 40 and 41 surround the limit: 40 is still shown whole, and 41 is the first to
  // be cut and to carry its length.
  const Text forty(40, U'9');
  // Forty kana take 120 bytes in UTF-8 and still have to be shown whole, which shows that the
  // limit counts characters and not bytes. With "φ25" behind them the length told is 43.
  const Text kana40(40, U'ア');
  const struct {
    Text text;
    const char* english;
    const char* japanese;
  } cases[] = {
      {U"", "\"\"", "「」"},
      {U"h7", "\"h7\"", "「h7」"},
      {Text(39, U'9'), "\"999999999999999999999999999999999999999\"",
       "「999999999999999999999999999999999999999」"},
      {forty, "\"9999999999999999999999999999999999999999\"",
       "「9999999999999999999999999999999999999999」"},
      {forty + U"1", "\"9999999999999999999999999999999999999999…\" (41 characters)",
       "「9999999999999999999999999999999999999999…」（41 文字）"},
      {Text(3000000, U'7'), "\"7777777777777777777777777777777777777777…\" (3000000 characters)",
       "「7777777777777777777777777777777777777777…」（3000000 文字）"},
      {kana40,
       "\"アアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアア\"",
       "「アアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアア」"},
      {kana40 + U"φ25",
       "\"アアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアア…\" (43 "
       "characters)",
       "「アアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアア…」（43 "
       "文字）"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quotedText(c.text, Language::english), c.english) << c.text.size();
    EXPECT_EQ(quotedText(c.text, Language::japanese), c.japanese) << c.text.size();
  }
}

TEST(QuotedText, APathKeepsItsEndWhereTheFileNameIs) {
  // The folder has 54 characters and the path with "/fits.txt" 63. The last 40 are the slash, the
  // 30 x and the 9 of "/fits.txt", so the cut falls just before that slash. The folder alone is
  // also longer than the limit, so the check of quotedWholePath would notice a cut.
  const Text folder = U"/home/yamada/図面/2026/案件/" + Text(30, U'x');
  EXPECT_EQ(quotedPathText(U"/work/drawing/fits.txt", Language::english),
            "\"/work/drawing/fits.txt\"");
  EXPECT_EQ(quotedPathText(folder + U"/fits.txt", Language::english),
            "\"…/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx/fits.txt\"");
  EXPECT_EQ(quotedPathText(folder + U"/fits.txt", Language::japanese),
            "「…/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx/fits.txt」");
  // In what to do next the user must find the folder: it is shown whole.
  const Message hint{MessageId::shippedTablesIn, {quotedWholePath("folder", folder)}};
  EXPECT_EQ(messageText(hint, Language::japanese), "「" + toUtf8(folder) + "」");
}

TEST(QuotedText, EscapesControlCharactersSoThatAReportIsOneLine) {
  // A line end has its short form \n, while a carriage return is shown in hexadecimal as \x0D. The
  // last case shows that a backslash in the text is not doubled, so a path reads as the user wrote
  // it.
  const struct {
    Text text;
    const char* shown;
  } cases[] = {
      {U"hp2  1\n2", "\"hp2  1\\n2\""},
      {U"ci 1 2\r\n", "\"ci 1 2\\x0D\\n\""},
      {U"a\tb\x1B[31m", "\"a\\x09b\\x1B[31m\""},
      {U"\x7F\x85\u00A0", "\"\\x7F\\x85\u00A0\""},  // DEL and C1 escaped, a no-break space kept
      {U"C:\\図面\\fits.txt", "\"C:\\図面\\fits.txt\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quotedText(c.text, Language::english), c.shown);
  }
  // The cut counts the characters as they are, before escaping.
  std::string fortyLineEnds;
  // Each line end becomes two characters, so 40 of them are shown as 80 and still count as uncut.
  // With 41 the same 80 are shown, followed by the ellipsis and the length 41.
  for (int i = 0; i < 40; ++i) {
    fortyLineEnds += "\\n";
  }
  EXPECT_EQ(quotedText(Text(40, U'\n'), Language::english), "\"" + fortyLineEnds + "\"");
  EXPECT_EQ(quotedText(Text(41, U'\n'), Language::english),
            "\"" + fortyLineEnds + "…\" (41 characters)");
  // Plain arguments (a class, a system's reason) are escaped too.
  EXPECT_EQ(messageText({MessageId::reasonOfSystem, {plain("words", U"disk\r\nerror")}},
                        Language::english),
            "disk\\x0D\\nerror");
}

TEST(FailureLine, NamesTheKindInBothLanguagesInJapanese) {
  // No hint is set, since the line consists of the kind and the detail. The Japanese detail has a
  // 。 between its two sentences but none at its end: failureLine adds none, unlike the message
  // box.
  const Failure failure{FailureKind::divisionByZero, {MessageId::hp2AtCentre}};
  EXPECT_EQ(failureLine(failure, Language::english),
            "diadim: division by zero: the leader has no direction: hp2 lies exactly at the "
            "centre of the circle");
  EXPECT_EQ(failureLine(failure, Language::japanese),
            "diadim: ゼロ除算 (division by zero): 引出線の向きが決まりません。hp2 "
            "が円の中心と同じ位置にあります");
}

TEST(MessageArgument, AQuotedTextKeepsOnlyWhatIsShownOfIt) {
  // 3 characters, 3000000 nines and 10 more make the 3000013 of the expected text. Of these the
  // argument keeps 40: "h7/" and 37 nines.
  const Text row = U"h7/" + Text(3000000, U'9') + U"x/0/-0.021";
  const MessageArgument argument = quoted("text", row);
  EXPECT_EQ(argument.text, row.substr(0, kQuotedTextLimit));
  EXPECT_EQ(messageText({MessageId::notANumber, {plain("what", U"row 1"), quoted("text", row)}},
                        Language::english),
            "row 1 \"h7/" + std::string(37, '9') + "…\" (3000013 characters) is not a number");
}

}  // namespace
}  // namespace diadim
