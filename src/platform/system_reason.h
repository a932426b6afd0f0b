#pragma once

#include "base/message.h"

namespace diadim {

// The reason of a failed system call, for a file failure's message: the
// catalogue's words for the causes users meet most, otherwise the system's
// own text in the user's language (POSIX: strerror in the locale the
// environment names for messages; Windows: FormatMessageW with the error code
// in the user's UI language, and the code). `code` is errno on POSIX and
// GetLastError's code on Windows.
Message systemReason(unsigned long code);

}  // namespace diadim
