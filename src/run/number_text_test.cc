/*
 * Checks that a whole number is written without a decimal point.
 */
#include "run/number_text.h"

#include <gtest/gtest.h>

TEST(Smoke, Builds) {
  EXPECT_EQ(diadim::toText(100.0), U"100");
}
