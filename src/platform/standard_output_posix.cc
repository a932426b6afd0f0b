/*
 * Writes bytes through C stdio, which translates no line ends on POSIX, and encodes text as UTF-8.
 */
#include <cstdio>

#include "platform/standard_output.h"

namespace diadim {

bool writeStandardOutput(std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  // The flush stands first so that it runs even after a short write; buffered bytes may fail only
  // here.
  return std::fflush(stdout) == 0 && written;
}

std::string standardOutputText(const Text& text) {
  return toUtf8(text);
}

}  // namespace diadim
