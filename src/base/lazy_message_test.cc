/*
 * Checks that an id, a message and a callable each turn into a LazyMessage at the call, and that
 * the callable runs only on request.
 */
#include "base/lazy_message.h"

#include <gtest/gtest.h>

namespace diadim {
namespace {

std::string english(const LazyMessage& what) {
  return messageText(what.message(), Language::english);
}

TEST(LazyMessage, GivesTheMessageOfEachForm) {
  const Message made{MessageId::exchangeRecord, {integer("number", 3), quoted("text", U"ci 1")}};
  EXPECT_EQ(english(MessageId::circleDiameter), "the diameter of the circle");
  EXPECT_EQ(english(made), "exchange record 3 \"ci 1\"");
  EXPECT_EQ(
      english([] {
        return Message{MessageId::exchangeRecord, {integer("number", 4), quoted("text", U"hs 1")}};
      }),
      "exchange record 4 \"hs 1\"");
}

TEST(LazyMessage, MakesTheMessageOnlyWhenAskedAndEachTime) {
  int made = 0;
  const auto make = [&made] {
    ++made;
    return Message{MessageId::circleDiameter};
  };
  // Made from a named lambda, since only its address is kept and it must still exist when
  // message() is called.
  const LazyMessage what(make);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(what.message().id, MessageId::circleDiameter);
  EXPECT_EQ(what.message().id, MessageId::circleDiameter);
  // Nothing is cached: two calls of message() run the lambda twice.
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace diadim
