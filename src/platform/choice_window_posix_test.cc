/*
 * Checks, on systems other than Windows, that askChoice fails as an invalid argument for want of a
 * desktop.
 */
#ifndef _WIN32

#include <gtest/gtest.h>

#include "expect_failure.h"
#include "platform/choice_window.h"

namespace diadim {
namespace {

TEST(ChoiceWindowPosix, AskingFailsForWantOfADesktop) {
  const auto ask = [] { askChoice({}, {}, [](const ChoiceFields&) { return ChoiceView{}; }); };
  EXPECT_TRUE(testing::failsWith(ask, FailureKind::invalidArgument, "no desktop"));
}

}  // namespace
}  // namespace diadim

#endif
