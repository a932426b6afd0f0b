#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/failure.h"

namespace diadim::testing {

// Runs the step and checks that it fails with the kind and a detail that holds
// the given words.
// What a step reads, as its failure names it, for the tests of the steps that
// take it from their caller: token 5 (unused number).
inline Message tokenWhat(int number, MessageId role) {
  return {MessageId::token, {integer("number", number), nested("role", {role})}};
}

// Any other thing read, where the words do not matter: the diameter of the circle.
inline const Message kSomeValue{MessageId::circleDiameter};

template <typename Step>
::testing::AssertionResult failsWith(Step&& step, FailureKind kind, const std::string& words = "") {
  try {
    step();
  } catch (const Failure& failure) {
    if (failure.kind != kind) {
      return ::testing::AssertionFailure()
             << "failed as \"" << kindName(failure.kind) << "\" instead of \"" << kindName(kind)
             << "\": " << detailText(failure);
    }
    const std::string detail = detailText(failure);
    if (detail.find(words) == std::string::npos) {
      return ::testing::AssertionFailure()
             << "the detail \"" << detail << "\" does not say \"" << words << "\"";
    }
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "did not fail; expected \"" << kindName(kind) << "\"";
}

}  // namespace diadim::testing
