/*
 * Binds the shared read and replace steps to the system's own calls, where tests run the same
 * steps over failing ones.
 */
#include "platform/files.h"

namespace diadim {

std::string readWholeFile(const SystemPath& path, std::size_t maxBytes, FileRole role) {
  // Only the bytes outlive this call, so an exchange file's lock is let go on return.
  return readWholeFileWith(systemFiles(), path, maxBytes, role).bytes;
}

FileContent readFileWithPlace(const SystemPath& path, std::size_t maxBytes, FileRole role) {
  return readWholeFileWith(systemFiles(), path, maxBytes, role);
}

void replaceFile(const SystemPath& path, std::string_view bytes,
                 std::optional<std::string_view> hostBytes, const FileAsRead& asRead) {
  replaceFileWith(systemFiles(), path, bytes, hostBytes, asRead);
}

}  // namespace diadim
