// Runs one end-to-end case: a folder with
//   command   the argument text as the host passes it (code page bytes; one
//             trailing line end is not part of it)
//   before/, shipped, after/
//             the files before the run and those it changes or makes (see
//             case_files.h), compared byte for byte; no others may be left
//   expected  "status N" and, for a failure, "kind: KIND" (the English kind);
//             optionally "locale: NAME", the program's LANG (C.UTF-8 if not
//             given), and "report: LINE", the exact report (UTF-8)
// Usage: e2e_runner PROGRAM CASE_DIRECTORY WORK_DIRECTORY

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "case_files.h"
#include "launch.h"

namespace fs = std::filesystem;

namespace {

std::string printable(const std::string& bytes) {
  std::string out;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n\n    ";
    } else if (c < 0x20 || c >= 0x7F) {
      const char* digits = "0123456789abcdef";
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Empties the working directory of a case. A drive's root is emptied and kept:
// under Wine, removing it removes the folder the drive stands for, and a folder
// another test makes next may get that folder's inode number, which Wine then
// names by the drive's letter for up to a second.
void clear(const fs::path& work) {
  if (work.has_relative_path()) {
    fs::remove_all(work);
    return;
  }
  for (const auto& [name, bytes] : filesIn(work)) {
    fs::remove_all(work / name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: e2e_runner PROGRAM CASE_DIRECTORY WORK_DIRECTORY\n";
    return 2;
  }
  const fs::path program = fs::absolute(argv[1]);
  const fs::path caseDirectory = argv[2];
  const fs::path work = fs::absolute(argv[3]);

  std::string command = readBytes(caseDirectory / "command");
  if (command.size() >= 2 && command.compare(command.size() - 2, 2, "\r\n") == 0) {
    command.resize(command.size() - 2);
  } else if (!command.empty() && command.back() == '\n') {
    command.pop_back();
  }
  int expectedStatus = 0;
  std::string expectedKind;
  std::string expectedReport;
  std::string locale = "C.UTF-8";
  {
    std::istringstream expected(readBytes(caseDirectory / "expected"));
    std::string line;
    while (std::getline(expected, line)) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      if (line.rfind("status ", 0) == 0) {
        expectedStatus = std::stoi(line.substr(7));
      } else if (line.rfind("kind: ", 0) == 0) {
        expectedKind = line.substr(6);
      } else if (line.rfind("locale: ", 0) == 0) {
        locale = line.substr(8);
      } else if (line.rfind("report: ", 0) == 0) {
        expectedReport = line.substr(8);
      }
    }
  }

  clear(work);
  fs::create_directories(work);
  for (const auto& [name, bytes] : filesBefore(caseDirectory)) {
    std::ofstream(work / name, std::ios::binary) << bytes;
  }
  const auto result = diadim::e2e::launch(program.string(), work.string(), command, locale);
  // The report is one line; its line end is CR LF on Windows, LF on POSIX.
  std::string report = result.standardError;
  if (!report.empty() && report.back() == '\n') {
    report.pop_back();
    if (!report.empty() && report.back() == '\r') {
      report.pop_back();
    }
  }

  bool ok = true;
  if (result.exitStatus != expectedStatus) {
    std::cerr << "exit status " << result.exitStatus << ", expected " << expectedStatus << "\n";
    ok = false;
  }
  if (expectedStatus == 0 && !result.standardError.empty()) {
    std::cerr << "unexpected error output: " << result.standardError << "\n";
    ok = false;
  }
  // In English the kind follows "diadim: "; in Japanese it follows the kind
  // in Japanese, in parentheses.
  const bool japanese = diadim::e2e::speaksJapanese(locale);
  // A kind line may go on with the start of the English detail, which only the
  // English report holds.
  const std::string kindAlone = expectedKind.substr(0, expectedKind.find(": "));
  const bool kindReported = japanese
                                ? report.rfind("diadim: ", 0) == 0 &&
                                      report.find(" (" + kindAlone + "): ") != std::string::npos
                                : report.rfind("diadim: " + expectedKind + ": ", 0) == 0;
  if (!expectedKind.empty() && !kindReported) {
    std::cerr << "error output \"" << result.standardError << "\" does not report \""
              << expectedKind << "\"\n";
    ok = false;
  }
  if (report.find_first_of("\r\n") != std::string::npos) {
    std::cerr << "the report takes more than one line: " << printable(result.standardError) << "\n";
    ok = false;
  }
  // A case of one language is run in the other only where the system's
  // language is not the case's (under Wine, the drive-root run): the report is
  // then checked for its kind alone.
  const bool caseLanguage = japanese == (locale.rfind("ja", 0) == 0);
  if (!expectedReport.empty() && caseLanguage &&
      report != diadim::e2e::asErrorStreamText(expectedReport)) {
    std::cerr << "the report is\n    " << printable(report) << "\nexpected\n    "
              << printable(diadim::e2e::asErrorStreamText(expectedReport)) << "\n";
    ok = false;
  }
  const auto expectedFiles = filesAfter(caseDirectory);
  const auto actualFiles = filesIn(work);
  for (const auto& [name, bytes] : expectedFiles) {
    const auto found = actualFiles.find(name);
    if (found == actualFiles.end()) {
      std::cerr << name << ": missing after the run\n";
      ok = false;
    } else if (found->second != bytes) {
      std::cerr << name << ": differs\n  expected:\n    " << printable(bytes) << "\n  actual:\n    "
                << printable(found->second) << "\n";
      ok = false;
    }
  }
  for (const auto& [name, bytes] : actualFiles) {
    if (!expectedFiles.count(name)) {
      std::cerr << name << ": left behind by the run\n";
      ok = false;
    }
  }
  if (ok) {
    clear(work);
  }
  std::cout << (ok ? "passed" : "FAILED") << ": " << caseDirectory.filename().string() << "\n";
  return ok ? 0 : 1;
}
