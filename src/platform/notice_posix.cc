#include <cstdio>
#include <string>

#include "platform/notice.h"

namespace diadim {

void showNotice(const Text& text) {
  try {
    const std::string bytes = toUtf8(text) + "\n";
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  } catch (...) {
    // nothing more can be shown
  }
}

}  // namespace diadim
