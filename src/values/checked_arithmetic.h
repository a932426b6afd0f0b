#pragma once

#include "base/lazy_message.h"

namespace diadim {

// The value itself when it is finite; an infinite value or a not-a-number
// (which only arises from a result beyond the range) fails with "overflow".
// `what` says in a user's words what was being computed.
double finite(double value, const LazyMessage& what);

}  // namespace diadim
