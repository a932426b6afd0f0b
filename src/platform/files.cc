/*
 * Words a file for failure messages by its role, with the path quoted in each case.
 */
#include "platform/files.h"

#include "platform/file_replacement.h"

namespace diadim {

Message fileNamed(const SystemPath& path, FileRole role) {
  switch (role) {
    case FileRole::exchangeFile:
      return {MessageId::theExchangeFile, {quotedPath("path", path)}};
    case FileRole::fitTable:
      return {MessageId::theFitTable, {quotedPath("path", path)}};
    case FileRole::someFile:
      // Goes on to the general wording, which also covers a value outside the enum.
      break;
  }
  return {MessageId::someFile, {quotedPath("path", path)}};
}

}  // namespace diadim
