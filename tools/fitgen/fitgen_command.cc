/*
 * Carries out a fitgen command line and returns its exit status and texts. A table request goes
 * from readRequest to tableFor, which collects the rows of each class, orders them in
 * prefixSafeRows and turns them into bytes; "check" goes to runCheck instead. A Refusal thrown on
 * the way to a table is caught in runFitgen and becomes status 2. The table is complete before the
 * output file is touched, so a refused request leaves that file as it was.
 */
#include "fitgen_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "annotation/fit_table_format.h"
#include "base/failure.h"
#include "class_rows.h"
#include "input/file_limits.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/standard_output.h"
#include "platform/system_path.h"
#include "platform/user_language.h"
#include "row_text.h"
#include "table_check.h"
#include "tolerance_class.h"
#include "values/number_text.h"
#include "values/saved_text.h"

namespace diadim::fitgen {

namespace {

// Also appended to the refusals of an unknown option and of a request without a class.
constexpr std::string_view kUsage =
    "usage: fitgen [--max-size MM] [-o FILE] [--common] [--coarse] [--all] CLASS...\n"
    "Writes a fit table for diadim with the ISO 286 limit deviations of each class\n"
    "(h7, H7, g6, js6, JS7, H11, js10 ..., grades 1 to 18) for every size range up to\n"
    "MM mm (default: all the standard defines, 3150 mm).\n"
    "  --common       the holes and shafts in general use (the shipped data/fits.txt)\n"
    "  --coarse       the classes of grades 10 to 13 and the grade 9 shafts fitted\n"
    "                 with them (the shipped data/fits-coarse.txt)\n"
    "  --all          every class of the standard (far more than one table holds)\n"
    "  --max-size MM  the largest diameter the table covers, in mm\n"
    "  -o FILE        replace FILE with the table (else it goes to the standard output)\n"
    "Exit status 0 done, 2 request refused (nothing written), 1 FILE could not be written.\n"
    "\n"
    "usage: fitgen check TABLE\n"
    "Checks a fit table as diadim reads it: lists its classes with their sizes and\n"
    "what makes a lookup go wrong. Exit status 0 no findings, 1 findings, 2 TABLE\n"
    "could not be read.\n";

// Thrown to end a table request with status 2. It does not derive from std::exception, so a
// handler for that type would miss it. The message goes without the "fitgen: " prefix, which
// runFitgen adds.
struct Refusal {
  std::string message;
};

struct Request {
  std::vector<std::string> classNames;
  bool common = false;
  bool coarse = false;
  bool all = false;
  // readRequest replaces the 0 with the standard's largest size before it looks at the options.
  double maxSize = 0;
  // Unset means the standard output; readRequest refuses an empty name.
  std::optional<std::string> outputFile;
  bool help = false;
};

std::string sizeText(double millimetres) {
  return toUtf8(toText(millimetres));
}

// The whole text must be a number: "30mm" stops early and is refused. from_chars also accepts
// "inf" and "nan", hence the test for a finite value. The largest size itself is allowed, so 3150
// passes and 4000 does not.
double parseMaxSize(std::string_view text, const StandardTables& tables) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  const double largest = largestSize(tables);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    throw Refusal{"--max-size " + std::string(text) + ": not a size in millimetres"};
  }
  if (!(value > 0) || value > largest) {
    throw Refusal{"--max-size " + std::string(text) + ": the standard defines sizes over 0 up to " +
                  sizeText(largest) + " mm"};
  }
  return value;
}

// Options and classes may come in any order, and a repeated --max-size or -o replaces the earlier
// one. Class names are only collected here; tableFor parses them.
Request readRequest(const std::vector<std::string>& arguments, const StandardTables& tables) {
  Request request;
  request.maxSize = largestSize(tables);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Moves i on to the value, so that the loop does not read it again as an argument. The next
    // argument is taken whatever it looks like: "-o --all" names a file "--all".
    const auto valueOf = [&](std::string_view option) -> const std::string& {
      if (i + 1 >= arguments.size()) {
        throw Refusal{std::string(option) + " needs a value"};
      }
      return arguments[++i];
    };
    if (argument == "-h" || argument == "--help") {
      request.help = true;
    } else if (argument == "--common") {
      request.common = true;
    } else if (argument == "--coarse") {
      request.coarse = true;
    } else if (argument == "--all") {
      request.all = true;
    } else if (argument == "--max-size") {
      request.maxSize = parseMaxSize(valueOf(argument), tables);
    } else if (argument.rfind("--max-size=", 0) == 0) {
      // 11 is the length of "--max-size=".
      request.maxSize = parseMaxSize(std::string_view(argument).substr(11), tables);
    } else if (argument == "-o") {
      request.outputFile = valueOf(argument);
      if (request.outputFile->empty()) {
        throw Refusal{"-o needs a file name"};
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw Refusal{"unknown option " + argument + "\n" + std::string(kUsage)};
    } else {
      request.classNames.push_back(argument);
    }
  }
  // Help needs no class, but a bad option beside it is still refused, since the loop has read
  // every argument by now.
  if (!request.help && request.classNames.empty() && !request.common && !request.coarse &&
      !request.all) {
    throw Refusal{"no class given\n" + std::string(kUsage)};
  }
  return request;
}

// Rows of a class the user named: it must have values up to the table's size.
std::vector<FitRow> namedClassRows(const StandardTables& tables, const ToleranceClass& c,
                                   double maxSize) {
  std::vector<FitRow> rows = classRows(tables, c, maxSize);
  // No rows can mean two things, and firstDefinedSize tells them apart: j9 has no values at any
  // size, while t6 with --max-size 10 has them, but only over 24 mm.
  if (rows.empty()) {
    const std::optional<int> from = firstDefinedSize(tables, c);
    if (!from) {
      throw Refusal{"the standard defines no class " + className(c) + " at any size"};
    }
    throw Refusal{"the standard defines " + className(c) + " only over " + sizeText(*from) +
                  " mm, above --max-size " + sizeText(maxSize)};
  }
  return rows;
}

// The rows of one class under the code the table writes for it. prefixSafeRows moves a block as a
// whole, which keeps the class's rows together and ascending.
struct ClassBlock {
  std::string code;
  std::vector<FitRow> rows;
};

// A class of two characters finds every row that starts with them, so H1 would
// find the rows of H10. Each two-character code therefore comes before the
// longer codes that start with it: the rows of its own class when the table
// holds it, else a guard row of it alone.
std::vector<FitRow> prefixSafeRows(const std::vector<ClassBlock>& blocks) {
  std::vector<FitRow> rows;
  std::vector<std::string> written;
  const auto isWritten = [&](const std::string& code) {
    return std::find(written.begin(), written.end(), code) != written.end();
  };
  const auto write = [&](const ClassBlock& block) {
    rows.insert(rows.end(), block.rows.begin(), block.rows.end());
    written.push_back(block.code);
  };
  for (auto block = blocks.begin(); block != blocks.end(); ++block) {
    // Already written ahead of its turn, before a longer code that starts with it.
    if (isWritten(block->code)) {
      continue;
    }
    if (block->code.size() > 2) {
      const std::string start = block->code.substr(0, 2);
      if (!isWritten(start)) {
        // With H10 before H1 in the blocks, H1 is found further on and written first, then H10.
        // The search can start at the current block because all earlier ones are written.
        const auto own =
            std::find_if(block, blocks.end(), [&](const ClassBlock& b) { return b.code == start; });
        if (own != blocks.end()) {
          write(*own);
        } else {
          rows.push_back({start, kBeyondEverySize, std::nullopt});
          // Noted as written, so that H11 after H10 does not add a second H1 guard.
          written.push_back(start);
        }
      }
    }
    write(*block);
  }
  return rows;
}

std::string tableFor(const Request& request, const StandardTables& tables) {
  // All names are parsed before any rows are made, so a misspelt class is refused whatever stands
  // before it.
  std::vector<ToleranceClass> named;
  for (const std::string& name : request.classNames) {
    try {
      named.push_back(parseClass(name));
    } catch (const ClassError& error) {
      throw Refusal{error.message};
    }
  }
  std::vector<ToleranceClass> done;
  std::vector<ClassBlock> blocks;
  // Keeps done and blocks in step: seen looks in done to keep a class from getting a second block.
  const auto add = [&](const ToleranceClass& c, std::vector<FitRow> more) {
    done.push_back(c);
    blocks.push_back({tableCode(c), std::move(more)});
  };
  const auto seen = [&](const ToleranceClass& c) {
    return std::find(done.begin(), done.end(), c) != done.end();
  };
  // Named classes come first, in the order given, and are held to a stricter rule than the sets:
  // one without values up to the size refuses the request.
  for (const ToleranceClass& c : named) {
    if (!seen(c)) {
      add(c, namedClassRows(tables, c, request.maxSize));
    }
  }
  // The sets may overlap each other and the named classes; the loop below drops the repeats.
  std::vector<ToleranceClass> set;
  if (request.common) {
    set = commonClasses();
  }
  if (request.coarse) {
    const std::vector<ToleranceClass> coarse = coarseClasses();
    set.insert(set.end(), coarse.begin(), coarse.end());
  }
  if (request.all) {
    const std::vector<ToleranceClass> every = everyClass();
    set.insert(set.end(), every.begin(), every.end());
  }
  for (const ToleranceClass& c : set) {
    // A set may list a class the standard does not define; it is passed over silently, where a
    // named one would be refused.
    if (seen(c) || !firstDefinedSize(tables, c)) {
      continue;
    }
    std::vector<FitRow> classRowsUpTo = classRows(tables, c, request.maxSize);
    if (classRowsUpTo.empty()) {
      // Defined only above the table's sizes: the closing guard alone, so that
      // diadim reports the class instead of drawing it without deviations.
      classRowsUpTo.push_back({tableCode(c), kBeyondEverySize, std::nullopt});
    }
    add(c, std::move(classRowsUpTo));
  }

  const std::vector<FitRow> rows = prefixSafeRows(blocks);
  // One more for the header line. The count is taken after prefixSafeRows because that can add
  // guard rows.
  const std::size_t total = rows.size() + 1;
  if (total > kMaxFitTableRows) {
    throw Refusal{"the table would have " + std::to_string(total) +
                  " rows (header and guard rows included), but diadim reads at most " +
                  std::to_string(kMaxFitTableRows) +
                  (request.all ? "; --all does not fit in one table" : "") +
                  ": split the classes over several tables, or lower --max-size"};
  }
  return fitTableBytes(rows);
}

// fitgen check TABLE: the table read as diadim reads it (its encoding told
// the same way), checked, and the findings in the user's language.
CommandResult runCheck(const std::vector<std::string>& arguments, Language language) {
  CommandResult result;
  // The word "check" itself and one table.
  if (arguments.size() != 2) {
    result.exitStatus = 2;
    result.standardError = messageText({MessageId::checkNoTable}, language) + "\n";
    return result;
  }
  const SystemPath path = pathOfArgument(arguments[1]);
  try {
    const TableCheck check =
        checkFitTable(decodeSavedText(readWholeFile(path, kFitTableLimit, FileRole::fitTable)));
    result.standardOutput =
        standardOutputText(checkReport(check, fromUtf8(arguments[1]), language));
    // Findings are a result and give 1; a table that cannot be read throws a Failure and gives 2,
    // so a script can tell the two apart.
    result.exitStatus = check.findings.empty() ? 0 : 1;
  } catch (const Failure& failure) {
    result.exitStatus = 2;
    result.standardError = "fitgen: " + detailText(failure, language) + "\n";
  }
  return result;
}

}  // namespace

CommandResult runFitgen(const std::vector<std::string>& arguments) {
  // Only the first argument selects the check; anywhere later "check" is read as a class name.
  if (!arguments.empty() && arguments[0] == "check") {
    Language language = Language::english;
    try {
      language = userLanguage();
    } catch (const Failure&) {
      // English, which needs nothing of the system
    }
    return runCheck(arguments, language);
  }
  CommandResult result;
  try {
    const StandardTables& tables = standardTables();
    const Request request = readRequest(arguments, tables);
    // Answered before tableFor runs, so class names given beside --help are not examined.
    if (request.help) {
      result.standardOutput = kUsage;
      return result;
    }
    const std::string table = tableFor(request, tables);
    if (!request.outputFile) {
      result.standardOutput = table;
      return result;
    }
    // A Failure in here concerns the output file alone and gives status 1, apart from the refusals
    // caught below.
    try {
      replaceFile(pathOfArgument(*request.outputFile), table);
    } catch (const Failure& failure) {
      result.exitStatus = 1;
      result.standardError =
          "fitgen: " + *request.outputFile + " not written: " + detailText(failure) + "\n";
    }
  } catch (const Refusal& refusal) {
    result.exitStatus = 2;
    result.standardError = "fitgen: " + refusal.message + "\n";
  }
  return result;
}

}  // namespace diadim::fitgen
