#include <signal.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/failure_report.h"

namespace diadim {

namespace {

// A report that cannot be written changes nothing else: an error stream
// that is a pipe nobody reads gives EPIPE instead of ending the process by
// SIGPIPE, and the run ends with status 1 all the same.
void writeToErrorStream(std::string_view bytes) {
  signal(SIGPIPE, SIG_IGN);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(STDERR_FILENO, data, left);
    if (written <= 0) {
      return;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void showReport(std::string_view line, std::string_view, ReportIcon) {
  try {
    writeToErrorStream(std::string(line) + "\n");
  } catch (...) {
    writeToErrorStream(line);
    writeToErrorStream("\n");
  }
}

}  // namespace diadim
