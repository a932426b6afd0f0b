/*
 * Checks the box text that messageBoxText puts together: against whole literals for two failures,
 * and by searching for its parts for the kinds that testing::allFailureKinds() lists. The tests
 * share one detail, so what varies between them is the kind, the hint and the form.
 */
#include "base/failure.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue_checks.h"

namespace diadim {
namespace {

// Its text ends without a full stop, as the failureLine check shows; the stop and the 。 in the box
// texts come from asSentence.
const Message kDetail{MessageId::noPointRecord, {plain("key", U"hp4")}};

TEST(MessageBox, WhatHappenedThenWhatToDoThenTheKindSetApart) {
  const Failure chosen{FailureKind::divisionByZero, kDetail, Message{MessageId::hintHp2AtCentre}};
  EXPECT_EQ(messageBoxText(chosen, Language::english),
            "The exchange file has no hp4 record.\n\n"
            "Pick the leader's end (hp2) elsewhere, away from the circle's centre.\n\n"
            "For support: the kind of failure is \"division by zero\".");
  EXPECT_EQ(messageBoxText(chosen, Language::japanese),
            "交換ファイルに hp4 のレコードがありません。\n\n"
            "引出線の終点（hp2）を、円の中心から離れた位置で指示し直してください。\n\n"
            "（サポート用）エラーの種類: ゼロ除算 (division by zero)");
  // With no hint given, hintOf falls back on the one of outOfMemory.
  const Failure ofTheKind{FailureKind::outOfMemory, kDetail};
  EXPECT_EQ(messageBoxText(ofTheKind, Language::english),
            "The exchange file has no hp4 record.\n\n"
            "Close other programs and run diadim again.\n\n"
            "For support: the kind of failure is \"out of memory\".");
  // The error stream keeps its one line, the kind first.
  EXPECT_EQ(failureLine(chosen, Language::japanese),
            "diadim: ゼロ除算 (division by zero): 交換ファイルに hp4 のレコードがありません");
}

TEST(MessageBox, InformationIsTheHintAlone) {
  // Kind and detail are filled in although the information form shows neither; comparing with the
  // bare usage message proves that both stay out.
  const Failure information{FailureKind::subscriptOutOfRange, kDetail, Message{MessageId::usage},
                            FailureForm::information};
  for (const Language language : {Language::english, Language::japanese}) {
    EXPECT_EQ(messageBoxText(information, language), messageText({MessageId::usage}, language));
  }
}

TEST(MessageBox, EveryKindHasANameAndAHintInBothLanguages) {
  for (const FailureKind kind : testing::allFailureKinds()) {
    const Failure failure{kind, kDetail};
    const std::string english = messageBoxText(failure, Language::english);
    const std::string japanese = messageBoxText(failure, Language::japanese);
    EXPECT_NE(english.find("\n\n"), std::string::npos) << english;
    EXPECT_NE(english.find(kindName(kind, Language::english)), std::string::npos) << english;
    EXPECT_NE(japanese.find(kindName(kind, Language::japanese)), std::string::npos) << japanese;
    // From the first blank line on, the box holds the hint and the kind's sentence. Cutting there
    // leaves out the detail, which would differ between the languages by itself.
    EXPECT_NE(english.substr(english.find("\n\n")), japanese.substr(japanese.find("\n\n")))
        << english;
    EXPECT_NE(kindName(kind, Language::english), kindName(kind, Language::japanese)) << english;
  }
}

}  // namespace
}  // namespace diadim
