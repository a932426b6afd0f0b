// Runs the program on an end-to-end case again and again and ends each run
// with the signal at a random moment of it, then counts what the folder holds:
// never a torn exchange file, and after TERM, INT or HUP never a file beside
// the case's own (after SIGKILL such files are counted).
// With "in-place", the exchange file is longer than its answer and the folder
// takes no new file (the run as another user in a folder it may not write,
// so root only), so that the answer is written into the file itself.
// "in-place-large" is the same with an exchange file of about 1 MB, and
// "two-names-large" such a file with a second name (a hard link): both are
// beyond what one write gives whole, so every run that is not ended fails and
// leaves the host's bytes. "append-only" runs in a folder that keeps every
// name it is given (chattr +a), "bind-mounted" on an exchange file that is a
// bind mount of a file beside the folder (both as root, the file longer than
// its answer): the answer goes into the file itself.
// Usage: e2e_killer PROGRAM CASE_DIRECTORY WORK_DIRECTORY RUNS SIGNALS [MODE]
//        (SIGNALS: KILL, TERM, INT or HUP, or several with commas between,
//        each for RUNS runs)

#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "case_files.h"
#include "file_flags.h"
#include "kill_outcome.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

int signalNamed(const std::string& name) {
  const std::map<std::string, int> signals = {
      {"KILL", SIGKILL}, {"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}};
  const auto found = signals.find(name);
  return found == signals.end() ? 0 : found->second;
}

struct Case {
  fs::path program;
  fs::path work;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> before;
  std::string exchangeFile;
  std::string answer;
  bool inPlace = false;      // the folder takes no new file
  bool large = false;        // the file is far over a page
  std::string secondName;    // a hard link to the exchange file
  bool appendOnly = false;   // the folder keeps every name it is given
  bool bindMounted = false;  // the exchange file is a bind mount
  uid_t user = 0;
  gid_t group = 0;
};

// The file that the exchange file is a bind mount of, beside the folder.
fs::path mountedFile(const Case& c) {
  return c.work.string() + "-mounted";
}

void emptyFolder(const Case& c) {
  std::error_code ignored;
  if (c.appendOnly) {
    diadim::testing::setFileFlag(c.work, FS_APPEND_FL, false);
  }
  if (c.bindMounted) {
    umount2((c.work / c.exchangeFile).c_str(), MNT_DETACH);
    fs::remove(mountedFile(c), ignored);
  }
  fs::permissions(c.work, fs::perms::all, ignored);
  fs::remove_all(c.work, ignored);
}

// False where the folder cannot be made so.
bool fillFolder(const Case& c) {
  emptyFolder(c);
  fs::create_directories(c.work);
  for (const auto& [name, bytes] : c.before) {
    std::ofstream(c.work / name, std::ios::binary) << bytes;
  }
  if (!c.secondName.empty()) {
    fs::create_hard_link(c.work / c.exchangeFile, c.work / c.secondName);
  }
  if (c.inPlace) {
    chmod((c.work / c.exchangeFile).c_str(), 0666);
    chmod(c.work.c_str(), 0555);
  }
  if (c.bindMounted) {
    std::ofstream(mountedFile(c), std::ios::binary) << c.before.at(c.exchangeFile);
    if (mount(mountedFile(c).c_str(), (c.work / c.exchangeFile).c_str(), nullptr, MS_BIND,
              nullptr) != 0) {
      return false;
    }
  }
  return !c.appendOnly || diadim::testing::setFileFlag(c.work, FS_APPEND_FL, true);
}

pid_t start(const Case& c) {
  std::vector<char*> argv;
  std::string program = c.program.string();
  argv.push_back(program.data());
  std::vector<std::string> arguments = c.arguments;
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(c.work.c_str()) != 0 ||
        (c.inPlace && (setgid(c.group) != 0 || setuid(c.user) != 0))) {
      _exit(126);
    }
    std::freopen("/dev/null", "w", stderr);
    // A shell starts a background job with INT ignored and nohup with HUP
    // ignored; the program keeps a signal that is ignored, so the signals
    // the test sends are let through again.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      std::signal(signal, SIG_DFL);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> signalNames;
  if (argc >= 6) {
    const std::string list = argv[5];
    std::size_t from = 0;
    for (std::size_t comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1) {
      signalNames.push_back(list.substr(from, comma - from));
    }
    signalNames.push_back(list.substr(from));
  }
  bool known = !signalNames.empty();
  for (const std::string& name : signalNames) {
    known = known && signalNamed(name) != 0;
  }
  const std::string mode = argc == 7 ? argv[6] : "";
  if (argc < 6 || argc > 7 || !known ||
      (!mode.empty() && mode != "in-place" && mode != "in-place-large" &&
       mode != "two-names-large" && mode != "append-only" && mode != "bind-mounted")) {
    std::cerr << "usage: e2e_killer PROGRAM CASE_DIRECTORY WORK_DIRECTORY RUNS "
                 "KILL|TERM|INT|HUP "
                 "[in-place|in-place-large|two-names-large|append-only|bind-mounted]\n";
    return 2;
  }
  Case c;
  c.program = fs::absolute(argv[1]);
  const fs::path caseDirectory = argv[2];
  c.work = fs::absolute(argv[3]);
  const int runs = std::atoi(argv[4]);
  c.inPlace = mode == "in-place" || mode == "in-place-large";
  c.large = mode == "in-place-large" || mode == "two-names-large";
  if (mode == "two-names-large") {
    c.secondName = "other-name.txt";
  }
  c.appendOnly = mode == "append-only";
  c.bindMounted = mode == "bind-mounted";

  std::string command = readBytes(caseDirectory / "command");
  while (!command.empty() && (command.back() == '\n' || command.back() == '\r')) {
    command.pop_back();
  }
  std::size_t start = 0;
  for (std::size_t blank; (blank = command.find(' ', start)) != std::string::npos;
       start = blank + 1) {
    c.arguments.push_back(command.substr(start, blank - start));
  }
  c.arguments.push_back(command.substr(start));
  c.exchangeFile = c.arguments.front();
  c.before = filesBefore(caseDirectory);
  c.answer = filesAfter(caseDirectory).at(c.exchangeFile);
  if ((c.appendOnly || c.bindMounted) && getuid() != 0) {
    std::cout << "skipped: " << mode << " needs root\n";
    return 0;
  }
  if (c.inPlace || c.appendOnly || c.bindMounted) {
    // Records of no meaning to the run make the host's file longer than its
    // answer, so that a write in place cut short would show the host's rest.
    std::string& host = c.before[c.exchangeFile];
    while (host.size() <= c.answer.size() + 100) {
      host += "xx 1 2 3\r\n";
    }
  }
  if (c.inPlace) {
    if (getuid() != 0) {
      std::cout << "skipped: the run in place needs root, to run as another user\n";
      return 0;
    }
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
      std::cout << "skipped: no user nobody\n";
      return 0;
    }
    c.user = nobody->pw_uid;
    c.group = nobody->pw_gid;
  }
  if (c.large) {
    std::string& host = c.before[c.exchangeFile];
    while (host.size() < 1000000) {
      host += "xx 1 2 3\r\n";
    }
  }
  // What the tally takes as the case's own files.
  std::map<std::string, std::string> own = c.before;
  if (!c.secondName.empty()) {
    own[c.secondName] = c.before[c.exchangeFile];
  }

  // The length of a whole run, so that the moments fall within it.
  Clock::duration whole{};
  constexpr int kTimedRuns = 5;
  for (int i = 0; i < kTimedRuns; ++i) {
    if (!fillFolder(c)) {
      emptyFolder(c);
      std::cout << "skipped: the folder cannot be made " << mode << " here\n";
      return 0;
    }
    const auto started = Clock::now();
    const pid_t child = ::start(c);
    int status = 0;
    waitpid(child, &status, 0);
    whole += Clock::now() - started;
    const std::string expected = c.large ? c.before[c.exchangeFile] : c.answer;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != (c.large ? 1 : 0) ||
        readBytes(c.work / c.exchangeFile) != expected) {
      std::cerr << "a run that was not killed did not "
                << (c.large ? "fail and keep the host's bytes" : "answer") << " (status " << status
                << ")\n";
      return 2;
    }
  }
  whole /= kTimedRuns;

  std::mt19937_64 random(std::random_device{}());
  std::uniform_int_distribution<long long> moment(0, whole.count() * 6 / 5);
  bool allWhole = true;
  for (const std::string& name : signalNames) {
    const int signal = signalNamed(name);
    diadim::e2e::KillTally tally;
    for (int i = 0; i < runs; ++i) {
      fillFolder(c);
      const auto started = Clock::now();
      const Clock::duration wait(moment(random));
      const pid_t child = ::start(c);
      while (Clock::now() - started < wait) {
      }
      kill(child, signal);
      int status = 0;
      waitpid(child, &status, 0);
      if (WIFSIGNALED(status) && WTERMSIG(status) == signal) {
        ++tally.endedByTheKill;
      }
      std::error_code ignored;
      fs::permissions(c.work, fs::perms::all, ignored);
      diadim::e2e::tallyFolder(tally, c.work, own, c.exchangeFile, c.answer);
    }
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
    const std::string how = "SIG" + name + (mode.empty() ? "" : ", " + mode) + " (a run takes " +
                            std::to_string(micros) + " us)";
    diadim::e2e::printTally(how.c_str(), tally);
    // TERM, INT and HUP leave no file at all. SIGKILL can leave the new file
    // when it ends the run during the link that names it, a moment of some
    // 30 us: such a file is counted, not failed, and a later run removes it.
    allWhole = allWhole && tally.torn == 0 && (signal == SIGKILL || tally.runsWithFilesLeft == 0);
  }
  emptyFolder(c);
  return allWhole ? 0 : 1;
}
