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

namespace {

// A text that cannot be written changes nothing else: a stream that is a pipe
// nobody reads gives EPIPE instead of ending the process by SIGPIPE.
void writeAll(int stream, const std::string& bytes) {
  signal(SIGPIPE, SIG_IGN);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(stream, data, left);
    if (written <= 0) {
      return;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void showText(StandardStream stream, const Text& text, const Text&, BoxIcon) {
  try {
    if (stream == StandardStream::output) {
      std::fflush(stdout);  // after what writeStandardOutput left there
    }
    writeAll(stream == StandardStream::output ? STDOUT_FILENO : STDERR_FILENO, toUtf8(text));
  } catch (...) {
    // nothing more can be shown
  }
}

bool writeStandardOutput(std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  return std::fflush(stdout) == 0 && written;
}

}  // namespace diadim
