#include <windows.h>

#include <string>

#include "base/failure.h"
#include "platform/current_directory.h"

namespace diadim {

const SystemChar kPathSeparator = L'\\';

SystemPath currentDirectory() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) {
      fail(FailureKind::fileCannotBeOpened, MessageId::currentDirectoryUnknown);
    }
    if (length < buffer.size()) {
      buffer.resize(length);
      return {buffer};
    }
    // Too small: the length asked for counts the terminating null.
    buffer.resize(length);
  }
}

}  // namespace diadim
