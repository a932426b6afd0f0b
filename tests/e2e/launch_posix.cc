/*
 * Runs a program in a child process and collects its error output and exit status. The argument
 * text is cut into argv before the fork; the child redirects its streams, sets locale and folder
 * and becomes the program, while the parent reads the pipe to its end and then waits.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "launch.h"

namespace diadim::e2e {

bool speaksJapanese(const std::string& locale) {
  return locale.rfind("ja", 0) == 0;
}

std::string asErrorStreamText(const std::string& utf8) {
  return utf8;
}

LaunchResult launch(const std::string& program, const std::string& directory,
                    const std::string& argumentText, const std::string& locale) {
  // argv as the host's arguments arrive on POSIX: the text cut at every single
  // blank; the program joins them with single blanks again.
  std::vector<std::string> arguments;
  if (!argumentText.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t blank = argumentText.find(' ', start);
      // At the last token blank is npos, and substr cuts the oversized count to the rest: "a  b"
      // gives "a", "" and "b".
      arguments.push_back(argumentText.substr(start, blank - start));
      if (blank == std::string::npos) {
        break;
      }
      start = blank + 1;
    }
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  int errorPipe[2];
  if (pipe(errorPipe) != 0) {
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(errorPipe[1], STDERR_FILENO);
    close(errorPipe[0]);
    close(errorPipe[1]);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", locale.c_str(), 1);
    if (chdir(directory.c_str()) != 0) {
      _exit(126);
    }
    // A relative program path is looked up from the new folder, since chdir came first.
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held this end open, read would never report the end.
  close(errorPipe[1]);
  LaunchResult result;
  char buffer[4096];
  ssize_t got;
  // Read before waiting: a child that fills the pipe blocks until it is emptied.
  while ((got = read(errorPipe[0], buffer, sizeof buffer)) > 0) {
    result.standardError.append(buffer, static_cast<std::size_t>(got));
  }
  close(errorPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // An end by signal 9 gives 137.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace diadim::e2e
