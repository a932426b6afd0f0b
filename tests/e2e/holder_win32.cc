// Runs diadim.exe on an end-to-end case while another program holds the
// exchange file, as a virus scanner, an indexer or the host itself may: the
// file is opened with a given share mode before the run and let go of after a
// given time (or after the run). Each outcome is checked byte for byte: the
// answer of an unheld run with status 0, or status 1 with the file as the
// host wrote it; and never a file left beside it.
// Usage: e2e_holder PROGRAM CASE_DIRECTORY WORK_DIRECTORY

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "case_files.h"
#include "launch.h"

namespace fs = std::filesystem;

namespace {

constexpr DWORD kRead = FILE_SHARE_READ;
constexpr DWORD kReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kReadWriteDelete = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr int kThroughout = -1;

struct HeldCase {
  const char* name;
  DWORD shareMode;
  int holdMilliseconds;  // kThroughout: let go of only after the run
  bool readOnly;
  bool answered;
};

const HeldCase kCases[] = {
    {"read sharing, let go after 300 ms", kRead, 300, false, true},
    {"read and write sharing, let go after 300 ms", kReadWrite, 300, false, true},
    {"read, write and delete sharing, let go after 300 ms", kReadWriteDelete, 300, false, true},
    {"read and write sharing throughout", kReadWrite, kThroughout, false, true},
    {"read, write and delete sharing throughout", kReadWriteDelete, kThroughout, false, true},
    {"read sharing throughout", kRead, kThroughout, false, false},
    {"read-only attribute, not held", 0, 0, true, false},
};

// The holder's handle, let go of when the object goes or when asked.
struct Holder {
  HANDLE handle = INVALID_HANDLE_VALUE;
  void letGo() {
    if (handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
      handle = INVALID_HANDLE_VALUE;
    }
  }
  ~Holder() { letGo(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: e2e_holder PROGRAM CASE_DIRECTORY WORK_DIRECTORY\n";
    return 2;
  }
  const fs::path program = fs::absolute(argv[1]);
  const fs::path caseDirectory = argv[2];
  const fs::path work = fs::absolute(argv[3]);
  std::string command = readBytes(caseDirectory / "command");
  while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) {
    command.pop_back();
  }
  const std::string exchangeFile = command.substr(0, command.find(' '));
  const auto before = filesBefore(caseDirectory);
  const auto after = filesAfter(caseDirectory);

  bool allPassed = true;
  for (const HeldCase& c : kCases) {
    fs::remove_all(work);
    fs::create_directories(work);
    for (const auto& [name, bytes] : before) {
      std::ofstream(work / name, std::ios::binary) << bytes;
    }
    const fs::path exchangePath = work / exchangeFile;
    if (c.readOnly) {
      SetFileAttributesW(exchangePath.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    Holder holder;
    if (c.shareMode != 0) {
      holder.handle = CreateFileW(exchangePath.c_str(), GENERIC_READ, c.shareMode, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (holder.handle == INVALID_HANDLE_VALUE) {
        std::cerr << c.name << ": the holder cannot open the file\n";
        return 2;
      }
    }
    std::thread letGo;
    if (c.holdMilliseconds > 0) {
      letGo = std::thread([&holder, &c] {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.holdMilliseconds));
        holder.letGo();
      });
    }
    const auto started = std::chrono::steady_clock::now();
    const auto result = diadim::e2e::launch(program.string(), work.string(), command);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    if (letGo.joinable()) {
      letGo.join();
    }
    holder.letGo();
    SetFileAttributesW(exchangePath.c_str(), FILE_ATTRIBUTE_NORMAL);

    bool ok = true;
    const int expectedStatus = c.answered ? 0 : 1;
    if (result.exitStatus != expectedStatus) {
      std::cerr << "  exit status " << result.exitStatus << ", expected " << expectedStatus << ": "
                << result.standardError << "\n";
      ok = false;
    }
    // The report is English, or Japanese with the English kind in parentheses.
    const bool reportsCannotWrite =
        result.standardError.rfind("diadim: file cannot be written: ", 0) == 0 ||
        result.standardError.find(" (file cannot be written): ") != std::string::npos;
    if (!c.answered && !reportsCannotWrite) {
      std::cerr << "  error output \"" << result.standardError
                << "\" does not report \"file cannot be written\"\n";
      ok = false;
    }
    if (filesIn(work) != (c.answered ? after : before)) {
      std::cerr << "  the folder does not hold the files expected, byte for byte\n";
      ok = false;
    }
    // A refused run ends after a second of retries and the write in place.
    if (took > std::chrono::milliseconds(3000)) {
      std::cerr << "  the run took " << took.count() << " ms\n";
      ok = false;
    }
    std::cout << (ok ? "passed" : "FAILED") << ": " << c.name << " (" << took.count() << " ms)"
              << (ok ? "" : ": " + result.standardError) << "\n";
    allPassed = allPassed && ok;
  }
  if (allPassed) {
    fs::remove_all(work);
  }
  return allPassed ? 0 : 1;
}
