/*
 * Gives catalogue tests the two lists to walk, message ids and failure kinds, and the check to run
 * on each entry. The lists are expanded from the same include file as the catalogue, so a new
 * entry joins them without an edit here. The entry check fills each argument with a recognisable
 * value and looks for it in both rendered texts.
 */
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "base/message.h"

// What every entry of a catalogue must be: a text in both languages, with the
// same {argument} marks, valid UTF-8, each argument shown in both languages.
namespace diadim::testing {

inline std::set<std::string> argumentNamesOf(std::string_view text) {
  std::set<std::string> names;
  // The search resumes just after the brace, not after the closing one, so a brace inside a mark
  // counts too: "{a{b}" gives "a{b" and "b".
  for (std::size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      names.insert("an unclosed {");
      break;
    }
    names.insert(std::string(text.substr(open + 1, close - open - 1)));
  }
  return names;
}

inline void expectSoundEntry(const CatalogueEntry& entry, const std::string& name) {
  EXPECT_FALSE(entry.english.empty()) << name << " has no English text";
  EXPECT_FALSE(entry.japanese.empty()) << name << " has no Japanese text";
  const std::set<std::string> names = argumentNamesOf(entry.english);
  EXPECT_EQ(names, argumentNamesOf(entry.japanese)) << name;
  EXPECT_EQ(toUtf8(fromUtf8(entry.japanese)), entry.japanese) << name << " is not UTF-8";
  Message message = toolMessage(entry);
  for (const std::string& argument : names) {
    message.arguments.push_back(plain(argument, fromUtf8("<" + argument + ">")));
  }
  for (const Language language : {Language::english, Language::japanese}) {
    const std::string text = messageText(message, language);
    for (const std::string& argument : names) {
      EXPECT_NE(text.find("<" + argument + ">"), std::string::npos) << argument << " in " << text;
    }
  }
}

// Every message of the product's catalogue and every failure kind, in the
// catalogue's order.
inline std::vector<MessageId> allMessages() {
  return {
#define DIADIM_MESSAGE(name, english, japanese) MessageId::name,
#define DIADIM_KIND(kind, english, japanese, englishHint, japaneseHint) \
  MessageId::kind##Name, MessageId::kind##Hint,
#include "base/message_catalogue.inc"
#undef DIADIM_KIND
#undef DIADIM_MESSAGE
  };
}

inline std::vector<FailureKind> allFailureKinds() {
  // Plain messages expand to nothing here, and a kind gives one value, not the two ids it gives
  // above.
  return {
#define DIADIM_MESSAGE(name, english, japanese)
#define DIADIM_KIND(kind, english, japanese, englishHint, japaneseHint) FailureKind::kind,
#include "base/message_catalogue.inc"
#undef DIADIM_KIND
#undef DIADIM_MESSAGE
  };
}

}  // namespace diadim::testing
