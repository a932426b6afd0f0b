#include <unistd.h>

#include <string>

#include "platform/failure_report.h"

namespace diadim {

void reportFailure(std::string_view line) {
  std::string message(line);
  message.push_back('\n');
  const char* data = message.data();
  std::size_t left = message.size();
  while (left > 0) {
    const ssize_t written = write(STDERR_FILENO, data, left);
    if (written <= 0) {
      return;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace diadim
