// libFuzzer target: the whole run in memory, on any argument text, exchange
// file, fit table and current directory.
//
// An input is up to four pieces separated by the byte 0x1E (record separator):
//   ARGUMENT-TEXT 0x1E EXCHANGE-FILE 0x1E FIT-TABLE 0x1E CURRENT-DIRECTORY
// all in code page bytes. A piece that is absent (fewer separators) is a file
// that does not exist; without a fourth piece the directory is /host/drawings.
// Further separators belong to the current directory.
//
// Checked on every input: the run ends with either a complete answer or one
// Failure of a known kind with a readable UTF-8 detail and hint; it reads the
// exchange file first and the fit table only for a class or a combined fit,
// each at most
// once; the same input gives the same outcome twice. Anything else aborts, so
// that libFuzzer keeps the input.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "input/run_parameters.h"
#include "input/tolerance_form.h"
#include "platform/process.h"
#include "platform/system_path.h"
#include "run/run_filter.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim {

namespace {

constexpr char kPieceSeparator = '\x1e';

struct FuzzInput {
  std::string argumentBytes;
  std::optional<std::string> exchangeFile;
  std::optional<std::string> fitTable;
  std::optional<std::string> currentDirectory;
};

// Up to four pieces: the command line, the exchange file, the fit table, and
// all the rest as the current directory.
FuzzInput splitInput(std::string_view data) {
  std::vector<std::string_view> pieces =
      splitAt<char>(data, std::string_view(&kPieceSeparator, 1), 4);
  if (pieces.size() == 4) {
    pieces[3] = data.substr(static_cast<std::size_t>(pieces[3].data() - data.data()));
  }
  FuzzInput input;
  if (!pieces.empty()) {
    input.argumentBytes = pieces[0];
  }
  if (pieces.size() > 1) {
    input.exchangeFile = pieces[1];
  }
  if (pieces.size() > 2) {
    input.fitTable = pieces[2];
  }
  if (pieces.size() > 3) {
    input.currentDirectory = pieces[3];
  }
  return input;
}

[[noreturn]] void violated(const std::string& property) {
  std::fprintf(stderr, "diadim fuzz: property violated: %s\n", property.c_str());
  std::abort();
}

struct Outcome {
  std::optional<Answer> answer;
  std::optional<Failure> failure;
  std::vector<SystemPath> pathsRead;
};

// A file as the file layer gives it: refused beyond its limit.
std::string fileContent(const SystemPath& path, FileRole role, const std::string& content,
                        std::size_t maxBytes) {
  if (content.size() > maxBytes) {
    fail(FailureKind::fileCannotBeOpened, MessageId::fileCannotBeRead,
         {nested("file", fileNamed(path, role)),
          nested("reason", {MessageId::reasonTooLarge,
                            {integer("size", static_cast<long long>(content.size())),
                             integer("limit", static_cast<long long>(maxBytes))}})});
  }
  return content;
}

Outcome runOnce(const FuzzInput& input, const SystemString& argumentText,
                const SystemPath& directory, const CommandTokens& tokens) {
  Outcome outcome;
  const SystemPath exchangePath = tokens.empty() ? SystemPath() : joinPath(directory, {tokens[0]});
  const SystemPath fitTablePath =
      tokens.size() > 15 ? joinPath(directory, {tokens[15]}) : SystemPath();
  const RunEnvironment environment{
      [&] { return directory; },
      [&](const SystemPath& path, std::size_t maxBytes, FileRole role) -> std::string {
        outcome.pathsRead.push_back(path);
        const std::size_t read = outcome.pathsRead.size();
        if (read == 1 && path == exchangePath && input.exchangeFile) {
          return fileContent(path, role, *input.exchangeFile, maxBytes);
        }
        if (read == 2 && path == fitTablePath && input.fitTable) {
          return fileContent(path, role, *input.fitTable, maxBytes);
        }
        if (read > 2) {
          violated("more than two files read");
        }
        fail(FailureKind::fileCannotBeOpened, MessageId::fileCannotBeRead,
             {nested("file", fileNamed(path, role)),
              nested("reason", {MessageId::reasonNoSuchFile})});
      }};
  try {
    outcome.answer = computeAnswer(argumentText, environment);
  } catch (const Failure& failure) {
    outcome.failure = failure;
  } catch (const std::exception& exception) {
    violated(std::string("an exception other than a Failure: ") + exception.what());
  } catch (...) {
    violated("an exception other than a Failure");
  }
  if (!outcome.pathsRead.empty() && outcome.pathsRead[0] != exchangePath) {
    violated("the first file read is not the exchange file");
  }
  if (outcome.pathsRead.size() == 2 && outcome.pathsRead[1] != fitTablePath) {
    violated("the second file read is not the fit table");
  }
  return outcome;
}

bool knownKind(FailureKind kind) {
  switch (kind) {
    case FailureKind::typeMismatch:
    case FailureKind::subscriptOutOfRange:
    case FailureKind::overflow:
    case FailureKind::invalidArgument:
    case FailureKind::divisionByZero:
    case FailureKind::fileCannotBeOpened:
    case FailureKind::fileCannotBeWritten:
      return true;
    // Only main reports these; the run in memory must never end in them.
    case FailureKind::outOfMemory:
    case FailureKind::internalFault:
    case FailureKind::setUpFault:
    // Only a run that asks the designer, which the fuzzer never does.
    case FailureKind::cancelled:
      return false;
  }
  return false;
}

bool isLineRecord(std::string_view line) {
  int fields = 1;
  for (char c : line) {
    if (c == ' ') {
      ++fields;
    } else if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E')) {
      return false;
    }
  }
  return !line.empty() && fields == 4;
}

bool startsWith(std::string_view line, std::string_view key) {
  return line.substr(0, key.size()) == key;
}

// With a fit class, the tolerance styles 2 and 3 (token 12) write the
// parentheses after the deviations: the texts "(" and ")" around a single one
// (the upper deviation's line empty), two arcs of 8 line records each around
// stacked ones.
void checkAnswer(const Answer& answer, const SystemPath& exchangePath, bool fitClassGiven,
                 bool inParentheses) {
  if (answer.exchangeFilePath != exchangePath) {
    violated("the answer is not for the exchange file");
  }
  const std::string& bytes = answer.bytes;
  if (bytes.size() < 4 || bytes.compare(bytes.size() - 4, 4, "\r\n\r\n") != 0) {
    violated("the answer does not end with CR LF CR LF");
  }
  std::vector<std::string_view> lines = splitAt<char>(bytes, "\r\n");
  lines.resize(lines.size() - 2);  // the empty last line and what follows its CR LF
  const bool arcs = fitClassGiven && inParentheses && lines.size() > 9 && !lines[9].empty();
  const std::size_t parentheses = arcs ? 16 : fitClassGiven && inParentheses ? 2 : 0;
  const std::size_t expected = (fitClassGiven ? 14 : 10) + parentheses;
  if (lines.size() != expected) {
    violated("the answer has " + std::to_string(lines.size()) + " lines instead of " +
             std::to_string(expected));
  }
  const std::size_t shift = fitClassGiven ? 1 : 0;
  const bool keysInPlace = startsWith(lines[0], "lg") && startsWith(lines[1], "ly") &&
                           (!fitClassGiven || startsWith(lines[2], "cn")) &&
                           lines[2 + shift] == "lt1" && startsWith(lines[3 + shift], "lc") &&
                           startsWith(lines[8 + 3 * shift + parentheses], "cn");
  if (!keysInPlace) {
    violated("the attribute records are not in their places");
  }
  std::vector<std::size_t> lineRecords = {4 + shift, 5 + shift, 6 + shift};
  for (std::size_t i = 11; arcs && i < 11 + parentheses; ++i) {
    lineRecords.push_back(i);
  }
  for (const std::size_t i : lineRecords) {
    if (!isLineRecord(lines[i])) {
      violated("line " + std::to_string(i + 1) + " is not a line record of four numbers");
    }
  }
}

bool sameOutcome(const Outcome& a, const Outcome& b) {
  if (a.pathsRead != b.pathsRead || a.answer.has_value() != b.answer.has_value()) {
    return false;
  }
  if (a.answer) {
    return a.answer->bytes == b.answer->bytes &&
           a.answer->exchangeFilePath == b.answer->exchangeFilePath;
  }
  return a.failure->kind == b.failure->kind && detailText(*a.failure) == detailText(*b.failure);
}

}  // namespace

}  // namespace diadim

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace diadim;
  const FuzzInput input = splitInput(std::string_view(reinterpret_cast<const char*>(data), size));
  // The command line and the directory as the system gives them: bytes.
  const SystemString& argumentText = input.argumentBytes;
  const SystemPath directory{input.currentDirectory ? *input.currentDirectory : "/host/drawings"};
  const CommandTokens tokens = commandTokens(argumentText);

  const Outcome outcome = runOnce(input, argumentText, directory, tokens);
  if (outcome.answer.has_value() == outcome.failure.has_value()) {
    violated("the run gave neither exactly an answer nor exactly a failure");
  }
  const bool fitClassGiven = tokens.size() > 14 && tokens[14] != "z" && tokens[14] != "Z";
  // Whether token 14 is a form looked up in the table (a class or a combined
  // fit); asked only where the run has decoded the token already.
  const auto readsTable = [&] {
    return readsFitTable(toleranceFormOf(decodeArgument(tokens[14])));
  };
  if (outcome.pathsRead.size() == 2 && !(fitClassGiven && readsTable())) {
    violated("the fit table was read although token 14 is no class and no combined fit");
  }
  if (outcome.failure) {
    const Failure& failure = *outcome.failure;
    if (!knownKind(failure.kind)) {
      violated("a failure of an unknown kind");
    }
    for (const Language language : {Language::english, Language::japanese}) {
      const std::string line = failureLine(failure, language);
      if (detailText(failure, language).empty() || toUtf8(fromUtf8(line)) != line) {
        violated("the failure's detail is empty or not UTF-8: " + line);
      }
      if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) {
        violated("the failure's report takes more than one line: " + line);
      }
      const std::string hint = messageText(hintOf(failure), language);
      if (hint.empty() || toUtf8(fromUtf8(hint)) != hint) {
        violated("the failure's hint is empty or not UTF-8: " + hint);
      }
    }
  } else {
    if (fitClassGiven && readsTable() && outcome.pathsRead.size() != 2) {
      violated("an answer with a class or a combined fit but without reading the fit table");
    }
    // The run took token 12 as a number, so numberIn reads it.
    const std::optional<double> style = numberIn(decodeArgument(tokens[12]));
    const bool inParentheses = style && (std::floor(*style) == 2 || std::floor(*style) == 3);
    checkAnswer(*outcome.answer, joinPath(directory, {tokens[0]}), fitClassGiven, inParentheses);
  }

  if (!sameOutcome(outcome, runOnce(input, argumentText, directory, tokens))) {
    violated("the same input gave another outcome the second time");
  }
  return 0;
}
