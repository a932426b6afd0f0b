/*
 * Asks getcwd for the current directory, with a buffer that grows until the path fits.
 */
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/failure.h"
#include "platform/current_directory.h"

namespace diadim {

const SystemChar kPathSeparator = '/';

SystemPath currentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only ERANGE means the buffer is too small. Sizes double from 4096, and 2097152 bytes is the
    // last one tried.
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      fail(FailureKind::fileCannotBeOpened, MessageId::currentDirectoryUnknown);
    }
    buffer.resize(buffer.size() * 2);
  }
  return {buffer.data()};
}

}  // namespace diadim
