#include "platform/current_directory.h"

namespace diadim {

Text joinPath(const Text& directory, const Text& name) {
  Text path = directory;
  if (path.empty() || path.back() != kPathSeparator) {
    path.push_back(kPathSeparator);
  }
  return path + name;
}

}  // namespace diadim
