/*
 * Passes arguments, paths and messages between a POSIX system and the program, as plain bytes on
 * the system's side. Tokens are decoded by code page, a path only when it is shown, and messages
 * leave as UTF-8. No function keeps data between calls, but showText leaves SIGPIPE ignored for
 * the whole process.
 */
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "platform/code_page.h"
#include "platform/process.h"

namespace diadim {

Text shownPath(const SystemPath& path) {
  if (std::optional<Text> text = strictlyFromUtf8(path.native)) {
    return *text;
  }
  return decodeCodePage(path.native);
}

Text decodeArgument(const SystemString& argument) {
  return decodeCodePage(argument);
}

SystemPath pathOfArgument(const std::string& argument) {
  return {argument};
}

SystemString encodeArgument(const Text& text) {
  return encodeCodePage(text);
}

SystemString argumentText(int argc, char** argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) {
    // Tests the index, not whether joined is empty, so that empty tokens keep their blanks: "a",
    // "", "b" give two blanks between a and b.
    if (i > 1) {
      joined.push_back(' ');
    }
    joined += argv[i];
  }
  return joined;
}

const SystemChar kPathSeparator = '/';

SystemPath currentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only ERANGE means too small a buffer; doubling from 4096 bytes, the last try has 2 MiB.
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      fail(FailureKind::fileCannotBeOpened, MessageId::currentDirectoryUnknown);
    }
    buffer.resize(buffer.size() * 2);
  }
  return {buffer.data()};
}

std::optional<SystemPath> userDataFolder() {
  return std::nullopt;
}

Language userLanguage() {
  return languageOfLocaleName(
      messagesLocaleName(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

void showText(StandardStream stream, const Text& text, const Text&, BoxIcon) {
  try {
    // A text that cannot be written changes nothing else: a stream that is a
    // pipe nobody reads gives EPIPE instead of ending the process by SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    std::FILE* const file = stream == StandardStream::output ? stdout : stderr;
    const std::string bytes = toUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
  } catch (...) {
    // nothing more can be shown
  }
}

bool writeStandardOutput(std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  // Flushed even after a short write; buffered bytes may fail only here.
  return std::fflush(stdout) == 0 && written;
}

}  // namespace diadim
