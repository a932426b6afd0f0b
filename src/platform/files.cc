#include "platform/files.h"

#include "platform/file_replacement.h"
#include "platform/file_system.h"

namespace diadim {

Message fileNamed(const SystemPath& path, FileRole role) {
  switch (role) {
    case FileRole::exchangeFile:
      return {MessageId::theExchangeFile, {quotedPath("path", path)}};
    case FileRole::fitTable:
      return {MessageId::theFitTable, {quotedPath("path", path)}};
    case FileRole::someFile:
      break;
  }
  return {MessageId::someFile, {quotedPath("path", path)}};
}

std::string readWholeFile(const SystemPath& path, std::size_t maxBytes, FileRole role) {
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
