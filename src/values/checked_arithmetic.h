#pragma once

#include "base/lazy_message.h"

namespace diadim {

// The quotient; a zero divisor fails with "division by zero", a quotient
// beyond the range of a double with "overflow". `what` says in a user's words
// what was being computed.
double divide(double dividend, double divisor, const LazyMessage& what);

// The value itself when it is finite; an infinite value or a not-a-number
// (which only arises from a result beyond the range) fails with "overflow".
double finite(double value, const LazyMessage& what);

}  // namespace diadim
