#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/code_page.h"
#include "platform/standard_output.h"

namespace diadim {

bool writeStandardOutput(std::string_view bytes) {
  // The console and pipes would otherwise turn every LF into CR LF.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  return std::fflush(stdout) == 0 && written;
}

std::string standardOutputText(const Text& text) {
  Text lines;
  for (const char32_t c : text) {
    if (c == U'\n') {
      lines += U'\r';
    }
    lines += c;
  }
  return encodeCodePage(lines);
}

}  // namespace diadim
