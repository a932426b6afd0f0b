#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"

namespace diadim::testing {

// Runs the step and checks that it fails with the kind and a detail that holds
// the given words.
template <typename Step>
::testing::AssertionResult failsWith(Step&& step, FailureKind kind, const std::string& words = "") {
  try {
    step();
  } catch (const Failure& failure) {
    if (failure.kind != kind) {
      return ::testing::AssertionFailure()
             << "failed as \"" << kindName(failure.kind) << "\" instead of \"" << kindName(kind)
             << "\": " << failure.detail;
    }
    if (failure.detail.find(words) == std::string::npos) {
      return ::testing::AssertionFailure()
             << "the detail \"" << failure.detail << "\" does not say \"" << words << "\"";
    }
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "did not fail; expected \"" << kindName(kind) << "\"";
}

}  // namespace diadim::testing
