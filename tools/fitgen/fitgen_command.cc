/*
 * Carries out one fitgen command line and returns its texts and exit status in a CommandResult.
 * The word "check" in front leads to the check of an existing table; anything else is read into a
 * Request, whose classes become blocks of rows, are ordered so that short codes come first, and
 * end as the bytes of a table. Steps on that second path throw a Refusal when the request cannot
 * be met, and runFitgen turns it into a message and status 2. The table is complete before an
 * output file is touched.
 */
#include "fitgen_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "annotation/fit_table_format.h"
#include "base/failure.h"
#include "class_rows.h"
#include "fitgen_texts.h"
#include "input/file_limits.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/system_path.h"
#include "row_text.h"
#include "table_check.h"
#include "tolerance_class.h"
#include "values/number_text.h"
#include "values/saved_text.h"
#include "values/wide_characters.h"

namespace diadim::fitgen {

namespace {

// Why a request is refused, in fitgen's words; some say how fitgen is used too.
struct Refusal {
  Message message;
  // Set for an unknown option and for a request that names no class or set; the usage then follows
  // the reason.
  bool withUsage = false;
};

struct Request {
  // Kept as typed and parsed later by namedClass, so a refusal can quote the user's own spelling.
  std::vector<std::string> classNames;
  bool common = false;
  bool coarse = false;
  bool all = false;
  // In millimetres. readRequest replaces this zero with the standard's largest size before it
  // looks at the options.
  double maxSize = 0;
  // Without a value the table goes to standard output.
  std::optional<std::string> outputFile;
  bool help = false;
};

// An argument as the user typed it: argv's bytes in the system's code page.
Text typedArgument(std::string_view argument) {
  return shownPath(pathOfArgument(std::string(argument)));
}

double parseMaxSize(std::string_view text, const StandardTables& tables) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  const double largest = largestSize(tables);
  // from_chars stops at the first character it cannot use, so "50mm" gives 50 with stop short of
  // the end and is refused. It also accepts "inf" and "nan", which isfinite turns away.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    throw Refusal{
        fitgenMessage(FitgenText::maxSizeNotASize, {plain("value", typedArgument(text))})};
  }
  // Zero and negative sizes are refused; the largest size itself is still allowed.
  if (!(value > 0) || value > largest) {
    throw Refusal{
        fitgenMessage(FitgenText::maxSizeOutsideTheStandard,
                      {plain("value", typedArgument(text)), plain("largest", toText(largest))})};
  }
  return value;
}

// Options and class names may be mixed in any order, and a repeated --max-size or -o replaces the
// earlier value. Help is acted on by the caller after the whole line is read, so a wrong option
// beside -h is still refused.
Request readRequest(const std::vector<std::string>& arguments, const StandardTables& tables) {
  Request request;
  request.maxSize = largestSize(tables);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again: after -o, even "-h" is a file name.
    const auto valueOf = [&](std::string_view option) -> const std::string& {
      if (i + 1 >= arguments.size()) {
        throw Refusal{
            fitgenMessage(FitgenText::optionNeedsValue, {plain("option", fromUtf8(option))})};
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
      // 11 is the length of "--max-size=". Nothing after the sign leaves an empty text, which
      // parseMaxSize refuses.
      request.maxSize = parseMaxSize(std::string_view(argument).substr(11), tables);
    } else if (argument == "-o") {
      request.outputFile = valueOf(argument);
      if (request.outputFile->empty()) {
        throw Refusal{fitgenMessage(FitgenText::outputNeedsName)};
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw Refusal{
          fitgenMessage(FitgenText::unknownOption, {quoted("option", typedArgument(argument))}),
          true};
    } else {
      request.classNames.push_back(argument);
    }
  }
  if (!request.help && request.classNames.empty() && !request.common && !request.coarse &&
      !request.all) {
    throw Refusal{fitgenMessage(FitgenText::noClassGiven), true};
  }
  return request;
}

// Rows of a class the user named: it must have values up to the table's size.
std::vector<FitRow> namedClassRows(const StandardTables& tables, const ToleranceClass& c,
                                   double maxSize) {
  std::vector<FitRow> rows = classRows(tables, c, maxSize);
  if (rows.empty()) {
    // No rows can mean two things, and the user is told which: the class has no values at any
    // size, or its values start above the limit. t6 starts at 24 mm, so with --max-size 10 the
    // refusal names both 24 and 10.
    const std::optional<int> from = firstDefinedSize(tables, c);
    if (!from) {
      throw Refusal{
          fitgenMessage(FitgenText::classNowhere, {plain("class", fromUtf8(className(c)))})};
    }
    throw Refusal{fitgenMessage(FitgenText::classAboveMaxSize,
                                {plain("class", fromUtf8(className(c))),
                                 plain("from", toText(*from)), plain("max", toText(maxSize))})};
  }
  return rows;
}

// The rows of one class under its code in the table; prefixSafeRows moves them as a unit, so their
// ascending sizes stay in order.
struct ClassBlock {
  std::string code;
  std::vector<FitRow> rows;
};

// A class of two characters finds every row that starts with them, so H1 would
// find the rows of H10. Each two-character code therefore comes before the
// longer codes that start with it: the rows of its own class when the table
// holds it, else a guard row of it alone.
std::vector<FitRow> prefixSafeRows(const std::vector<ClassBlock>& blocks) {
  // With blocks H10, H7, H1 the result is H1, H10, H7: H10 pulls H1 forward, and the loop later
  // skips H1 as written. Without an H1 block, a single H1 guard row stands before H10.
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
    if (isWritten(block->code)) {
      continue;
    }
    if (block->code.size() > 2) {
      const std::string start = block->code.substr(0, 2);
      if (!isWritten(start)) {
        // The search can begin at the current block, because the blocks before it are already
        // written and this code is not.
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

// A class as the user typed it, shown in the refusal as typed (argv's bytes in
// the system's code page, never read as UTF-8 where they are not): typed in
// full width (Ｈ７), or a fit of two classes (H9/e9), which fitgen takes one
// by one; or no class of the standard.
ToleranceClass namedClass(const std::string& name) {
  const Text typed = typedArgument(name);
  // Tested before the parse, so that full width gets its own advice, with the half-width spelling
  // to type instead.
  if (firstFullWidth(typed) != Text::npos) {
    throw Refusal{fitgenMessage(FitgenText::fullWidthClass,
                                {quoted("class", typed), quoted("halfWidth", toHalfWidth(typed))})};
  }
  if (typed.find(kFitFieldSeparator) != Text::npos) {
    Text apart = typed;
    std::replace(apart.begin(), apart.end(), kFitFieldSeparator, U' ');
    throw Refusal{fitgenMessage(FitgenText::fitOfTwoClasses,
                                {quoted("class", typed), plain("classes", apart)})};
  }
  try {
    // Parses the argument's raw bytes; the decoded text serves the tests above and the messages.
    return parseClass(name);
  } catch (ClassError& error) {
    // The parser's message is kept, but its class argument is replaced by the decoded text, so the
    // refusal shows what was typed. The error is caught by non-const reference for this change.
    for (MessageArgument& argument : error.message.arguments) {
      if (argument.name == "class") {
        argument = quoted("class", typed);
      }
    }
    throw Refusal{error.message};
  }
}

std::string tableFor(const Request& request, const StandardTables& tables) {
  std::vector<ToleranceClass> named;
  // Names are parsed before rows are made, so a misspelt last class is refused before an earlier
  // one is looked up in the tables.
  for (const std::string& name : request.classNames) {
    named.push_back(namedClass(name));
  }
  // Classes already taken, compared as parsed values, so two spellings that parse alike give one
  // block. The order of blocks is the named classes as typed, then the common, coarse and complete
  // sets.
  std::vector<ToleranceClass> done;
  std::vector<ClassBlock> blocks;
  const auto add = [&](const ToleranceClass& c, std::vector<FitRow> more) {
    done.push_back(c);
    blocks.push_back({tableCode(c), std::move(more)});
  };
  const auto seen = [&](const ToleranceClass& c) {
    return std::find(done.begin(), done.end(), c) != done.end();
  };
  // Named classes go first and are strict: one without rows ends the request. Classes from a set
  // are treated more mildly below.
  for (const ToleranceClass& c : named) {
    if (!seen(c)) {
      add(c, namedClassRows(tables, c, request.maxSize));
    }
  }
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
    // A class of a set is passed over when it was already added, by name or by another set, or
    // when the standard gives it no value at any size.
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
  // Counted after prefixSafeRows, since the guards it adds take up rows too. The count is one more
  // than these rows, and a total equal to the limit still passes.
  const std::size_t total = rows.size() + 1;
  if (total > kMaxFitTableRows) {
    throw Refusal{fitgenMessage(
        FitgenText::tooManyRows,
        {integer("rows", static_cast<long long>(total)),
         integer("limit", static_cast<long long>(kMaxFitTableRows)),
         request.all ? nested("all", fitgenMessage(FitgenText::allInNoTable)) : plain("all", {})})};
  }
  return fitTableBytes(rows);
}

std::string lineOf(const Message& message, Language language) {
  return messageText(message, language) + "\n";
}

// fitgen check TABLE: the table read as diadim reads it (its encoding told
// the same way), checked, and the findings in the language.
CommandResult runCheck(const std::vector<std::string>& arguments, Language language) {
  CommandResult result;
  // The word "check" is itself the first argument, so exactly one table must follow it.
  if (arguments.size() != 2) {
    result.exitStatus = 2;
    result.standardError = lineOf(fitgenMessage(FitgenText::usage), language);
    return result;
  }
  const SystemPath path = pathOfArgument(arguments[1]);
  try {
    const TableCheck check = checkFitTable(
        decodeSavedText(readWholeFile(path, kFitTableLimit, FileRole::fitTable)), path);
    result.shownOutput = toUtf8(checkReport(check, shownPath(path), language));
    // Status 0 means no findings, 1 means findings, and 2 is kept for a check that could not be
    // carried out.
    result.exitStatus = check.findings.empty() ? 0 : 1;
  } catch (const Failure& failure) {
    result.exitStatus = 2;
    result.standardError =
        lineOf(fitgenMessage(FitgenText::refusal, {nested("detail", failure.detail)}), language);
  }
  return result;
}

}  // namespace

CommandResult runFitgen(const std::vector<std::string>& arguments, Language language) {
  // Recognised in first place only; further on, "check" would be read as a class name.
  if (!arguments.empty() && arguments[0] == "check") {
    return runCheck(arguments, language);
  }
  CommandResult result;
  try {
    const StandardTables& tables = standardTables();
    const Request request = readRequest(arguments, tables);
    if (request.help) {
      result.shownOutput = lineOf(fitgenMessage(FitgenText::usage), language);
      return result;
    }
    const std::string table = tableFor(request, tables);
    if (!request.outputFile) {
      // The table's bytes go in standardOutput, apart from the help and the check report, which
      // use shownOutput.
      result.standardOutput = table;
      return result;
    }
    const SystemPath output = pathOfArgument(*request.outputFile);
    try {
      replaceFile(output, table);
    } catch (const Failure& failure) {
      // A request that was sound but whose file could not be written gives 1; a refused request
      // gives 2. The inner catch wraps the failure's detail in a message that names the output
      // file.
      result.exitStatus = 1;
      result.standardError = lineOf(
          fitgenMessage(FitgenText::refusal,
                        {nested("detail", fitgenMessage(FitgenText::notWritten,
                                                        {quotedPath("file", shownPath(output)),
                                                         nested("detail", failure.detail)}))}),
          language);
    }
  } catch (const Refusal& refusal) {
    // Reached from readRequest and tableFor alike, both of which run before any output is set, so
    // a refused request leaves no partial table.
    result.exitStatus = 2;
    result.standardError =
        lineOf(fitgenMessage(FitgenText::refusal, {nested("detail", refusal.message)}), language);
    if (refusal.withUsage) {
      result.standardError += lineOf(fitgenMessage(FitgenText::usage), language);
    }
  }
  return result;
}

}  // namespace diadim::fitgen
