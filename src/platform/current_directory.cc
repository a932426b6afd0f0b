/*
 * Joins paths as plain text, without touching the disk or normalizing either part.
 */
#include "platform/current_directory.h"

namespace diadim {

SystemPath joinPath(const SystemPath& directory, const SystemPath& name) {
  SystemString path = directory.native;
  // An empty directory gets the separator too: "" and "a" give "/a" on POSIX.
  if (path.empty() || path.back() != kPathSeparator) {
    path.push_back(kPathSeparator);
  }
  return {path + name.native};
}

}  // namespace diadim
