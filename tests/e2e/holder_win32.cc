// Runs diadim.exe on an end-to-end case while another program holds the
// exchange file, as a virus scanner, an indexer or the host itself may: the
// file is opened with a given share mode before the run and let go of after a
// given time (or after the run). Each outcome is checked byte for byte: the
// answer of an unheld run with status 0, or status 1 with the file as the
// host wrote it; and never a file left beside it.
// Two more ways to run: "kill RUNS" ends each of RUNS runs with
// TerminateProcess at a random moment of it and counts what the folder holds
// (never a torn exchange file; files beside the case's own are counted); "scan
// RUNS" runs beside a scanner that opens every new file in the folder without
// delete sharing, as virus scanners and indexers do, and checks that each run
// answers and leaves nothing.
// Usage: e2e_holder PROGRAM CASE_DIRECTORY WORK_DIRECTORY [kill RUNS | scan RUNS]

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "case_files.h"
#include "kill_outcome.h"
#include "launch.h"
#include "launch_win32.h"

namespace fs = std::filesystem;

namespace {

using diadim::e2e::wide;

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

// The case's files laid out in a fresh work folder.
void fillFolder(const fs::path& work, const std::map<std::string, std::string>& files) {
  std::error_code ignored;
  fs::remove_all(work, ignored);
  fs::create_directories(work);
  for (const auto& [name, bytes] : files) {
    std::ofstream(work / name, std::ios::binary) << bytes;
  }
}

// Starts the program in the folder with the argument text, its standard
// streams on NUL; the process and thread handles are the caller's.
PROCESS_INFORMATION start(const fs::path& program, const fs::path& work,
                          const std::string& argumentText) {
  std::wstring commandLine = L"\"" + program.wstring() + L"\" " + wide(argumentText);
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE nothing =
      CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inheritable, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing;
  startup.hStdOutput = nothing;
  startup.hStdError = nothing;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, work.wstring().c_str(), &startup, &process)) {
    process.hProcess = nullptr;
  }
  CloseHandle(nothing);
  return process;
}

constexpr UINT kKilledStatus = 99;

int killRuns(const fs::path& program, const fs::path& work, const std::string& command,
             const std::string& exchangeFile, const std::map<std::string, std::string>& before,
             const std::string& answer, int runs) {
  using Clock = std::chrono::steady_clock;
  // The length of a whole run, so that the moments fall within it.
  Clock::duration whole{};
  constexpr int kTimedRuns = 5;
  for (int i = 0; i < kTimedRuns; ++i) {
    fillFolder(work, before);
    const auto started = Clock::now();
    const PROCESS_INFORMATION process = start(program, work, command);
    if (process.hProcess == nullptr) {
      std::cerr << "the program cannot be started\n";
      return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    whole += Clock::now() - started;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (readBytes(work / exchangeFile) != answer) {
      std::cerr << "a run that was not ended did not answer\n";
      return 2;
    }
  }
  whole /= kTimedRuns;
  std::mt19937_64 random(std::random_device{}());
  std::uniform_int_distribution<long long> moment(0, whole.count() * 6 / 5);
  diadim::e2e::KillTally tally;
  for (int i = 0; i < runs; ++i) {
    fillFolder(work, before);
    const auto started = Clock::now();
    const Clock::duration wait(moment(random));
    const PROCESS_INFORMATION process = start(program, work, command);
    while (Clock::now() - started < wait) {
    }
    TerminateProcess(process.hProcess, kKilledStatus);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    if (GetExitCodeProcess(process.hProcess, &status) && status == kKilledStatus) {
      ++tally.endedByTheKill;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    diadim::e2e::tallyFolder(tally, work, before, exchangeFile, answer);
  }
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(whole).count();
  const std::string how = "TerminateProcess (a run takes " + std::to_string(millis) + " ms)";
  diadim::e2e::printTally(how.c_str(), tally);
  // A run ended at its new file's creation or at a rename can leave the new
  // file, a moment of one system call each: such files are counted, not
  // failed, and a later run removes them.
  return tally.torn == 0 ? 0 : 1;
}

int scannedRuns(const fs::path& program, const fs::path& work, const std::string& command,
                const std::map<std::string, std::string>& before,
                const std::map<std::string, std::string>& after, int runs) {
  std::atomic<bool> scanning{false};
  std::atomic<bool> idle{true};
  std::atomic<bool> done{false};
  std::atomic<int> opened{0};
  // Opens every file of a new file's name the moment it is seen, shares no
  // delete, and keeps it open for a while.
  std::thread scanner([&] {
    while (!done) {
      if (!scanning) {
        idle = true;
        std::this_thread::yield();
        continue;
      }
      idle = false;
      WIN32_FIND_DATAW found;
      const HANDLE search = FindFirstFileW((work / L"~dd*").c_str(), &found);
      if (search != INVALID_HANDLE_VALUE) {
        do {
          const HANDLE file =
              CreateFileW((work / found.cFileName).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
          if (file != INVALID_HANDLE_VALUE) {
            ++opened;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            CloseHandle(file);
          }
        } while (FindNextFileW(search, &found));
        FindClose(search);
      }
    }
  });
  int failed = 0;
  for (int i = 0; i < runs; ++i) {
    fillFolder(work, before);
    scanning = true;
    const auto result = diadim::e2e::launch(program.string(), work.string(), command);
    scanning = false;
    while (!idle) {
      std::this_thread::yield();
    }
    if (result.exitStatus != 0 || filesIn(work) != after) {
      std::cerr << "run " << i << ": status " << result.exitStatus << ", " << filesIn(work).size()
                << " files: " << result.standardError << "\n";
      ++failed;
    }
  }
  done = true;
  scanner.join();
  std::cout << "beside a scanner: " << runs << " runs, " << failed
            << " not answered or leaving files; the scanner opened " << opened << " new files\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 6 ? argv[4] : "";
  if (argc != 4 && !(argc == 6 && (mode == "kill" || mode == "scan"))) {
    std::cerr
        << "usage: e2e_holder PROGRAM CASE_DIRECTORY WORK_DIRECTORY [kill RUNS | scan RUNS]\n";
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
  if (mode == "kill" || mode == "scan") {
    const int runs = std::atoi(argv[5]);
    const int status = mode == "kill" ? killRuns(program, work, command, exchangeFile, before,
                                                 after.at(exchangeFile), runs)
                                      : scannedRuns(program, work, command, before, after, runs);
    if (status == 0) {
      std::error_code ignored;
      fs::remove_all(work, ignored);
    }
    return status;
  }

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
