#pragma once

#include <string>

namespace diadim::e2e {

struct LaunchResult {
  int exitStatus = -1;
  std::string standardError;
};

// Runs the program in the directory with the argument text exactly as the host
// passes it (code page bytes, tokens cut at single blanks, so that two blanks
// give an empty token), and waits for it to end. On POSIX the program's locale
// is pinned, so that its language never depends on the developer's
// environment: LANG is `locale`, and LC_ALL and LC_MESSAGES are not set. On
// Windows the program speaks the user's UI language, which a process cannot
// choose for another: under Wine the test starts Wine in the case's locale.
LaunchResult launch(const std::string& program, const std::string& directory,
                    const std::string& argumentText, const std::string& locale = "C.UTF-8");

// Whether the program, launched with the locale, reports in Japanese.
bool speaksJapanese(const std::string& locale);

// A UTF-8 text as the program writes it on a redirected error stream: UTF-8 on
// POSIX, the system's code page on Windows.
std::string asErrorStreamText(const std::string& utf8);

}  // namespace diadim::e2e
