#include "platform/files.h"

namespace diadim {

Message fileNamed(const Text& path, FileRole role) {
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

}  // namespace diadim
