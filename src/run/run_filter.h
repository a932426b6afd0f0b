#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "annotation/fit_table.h"
#include "base/failure.h"
#include "base/text.h"
#include "input/run_parameters.h"
#include "platform/choice_window.h"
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
  // What it draws on the shelf: the diameter text and what the fit shows.
  Text labelText;
  std::optional<FitSelection> fit;
};

// What a run whose token 14 is "?" has read when it asks the designer for
// tokens 11 to 14: the command line, the exchange file as it was read (never
// read again, since the answer must replace that very file) and token 15's
// fit table or the failure that reading it gave.
struct ChoiceGround {
  CommandTokens tokens;
  SystemPath currentDirectory;
  FileContent exchangeFile;
  std::optional<std::string> fitTable;
  std::optional<Failure> fitTableFailure;
};

// Asks the designer; none when the designer cancels or closes the window.
using ChoiceAsker = std::function<std::optional<ChoiceFields>(const ChoiceGround&)>;

// The whole run up to the write: tokens, exchange file, parameters, fit table
// (read only when a fit class is given), context, fit, label, leader, texts and
// the answer's bytes. Any failure is thrown as a Failure before anything is
// written. With an asker, a token 14 of "?" asks for tokens 11 to 14 once the
// drawing is read, its circle and scale found and the fit table read (a table
// that cannot be read is no failure yet), and the answer is that of the
// command line with the chosen tokens; a cancel fails with "cancelled by the
// user". Without one, "?" is a class like any other.
Answer computeAnswer(const SystemString& argumentText, const RunEnvironment& environment,
                     const ChoiceAsker& ask = {});

// The answer of the command line with tokens 11 to 14 taken from the fields
// (an empty extra text as N, an empty count as 0, an empty tolerance as z),
// over what the ground read: the same bytes that command line gives.
Answer answerWithChoice(const ChoiceGround& ground, const ChoiceFields& fields);

// The real run: computeAnswer on the system's command line, directory and
// files, then the answer written over the exchange file. Returns the fields
// the designer chose, if asked.
std::optional<ChoiceFields> runFilter(int argc, char** argv, const ChoiceAsker& ask);

}  // namespace diadim
