#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/files.h"
#include "platform/system_path.h"

namespace diadim {

// What the run takes from the system, so that it can also run in memory.
// readFile refuses a file larger than maxBytes.
struct RunEnvironment {
  std::function<SystemPath()> currentDirectory;
  std::function<FileContent(const SystemPath& path, std::size_t maxBytes, FileRole role)> readFile;
};

// The finished answer, not yet written, and the exchange file's content as
// the run read it.
struct Answer {
  SystemPath exchangeFilePath;
  std::string bytes;
  std::string hostBytes;
  FileAsRead exchangeFile;  // the exchange file as it was read
};

// The whole run up to the write: tokens, exchange file, parameters, fit table
// (read only when a fit class is given), context, fit, label, leader, texts and
// the answer's bytes. Any failure is thrown as a Failure before anything is
// written.
Answer computeAnswer(const SystemString& argumentText, const RunEnvironment& environment);

// The real run: computeAnswer on the system's command line, directory and
// files, then the answer written over the exchange file.
void runFilter(int argc, char** argv);

}  // namespace diadim
