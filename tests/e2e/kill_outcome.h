#pragma once

// What a run that was ended at a random moment left in its folder, for the
// kill tests of both systems: the exchange file as the host wrote it, the
// whole answer, the whole answer followed by empty lines (a write in place
// ended before its cut), or torn; and any file beside the case's own.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "case_files.h"

namespace diadim::e2e {

struct KillTally {
  int runs = 0;
  int endedByTheKill = 0;  // still running when it was killed
  int unchanged = 0;
  int answered = 0;
  int answeredWithEmptyLines = 0;
  int torn = 0;
  int runsWithFilesLeft = 0;
  int filesLeft = 0;
};

// Counts what the run left in the work folder, which the case's files
// (before) filled; answer is the answer the exchange file gets.
inline void tallyFolder(KillTally& tally, const std::filesystem::path& work,
                        const std::map<std::string, std::string>& before,
                        const std::string& exchangeFile, const std::string& answer) {
  ++tally.runs;
  const auto files = filesIn(work);
  int left = 0;
  for (const auto& [name, bytes] : files) {
    if (before.count(name) == 0) {
      ++left;
      // Its size tells the moment: 0 bytes just after it was made, the answer's
      // at the rename.
      std::printf("  left: %s, %zu bytes\n", name.c_str(), bytes.size());
    }
  }
  if (left > 0) {
    ++tally.runsWithFilesLeft;
    tally.filesLeft += left;
  }
  const auto found = files.find(exchangeFile);
  const std::string content = found == files.end() ? std::string() : found->second;
  const std::string& host = before.at(exchangeFile);
  if (content == host) {
    ++tally.unchanged;
  } else if (content == answer) {
    ++tally.answered;
  } else if (content.size() >= host.size() && content.compare(0, answer.size(), answer) == 0 &&
             content.find_first_not_of("\r\n", answer.size()) == std::string::npos) {
    ++tally.answeredWithEmptyLines;
  } else {
    ++tally.torn;
  }
}

inline void printTally(const char* how, const KillTally& tally) {
  std::printf(
      "%s: %d runs, %d ended by it; %d torn, %d with files left (%d files); exchange file as the "
      "host wrote it %d, the answer %d, the answer and empty lines %d\n",
      how, tally.runs, tally.endedByTheKill, tally.torn, tally.runsWithFilesLeft, tally.filesLeft,
      tally.unchanged, tally.answered, tally.answeredWithEmptyLines);
}

}  // namespace diadim::e2e
