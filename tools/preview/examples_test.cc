// Each folder under examples/ holds a drawing, the command line the host would
// start diadim with, the fit table when the command names a fit class, and the
// committed answer and preview. The answer is computed in memory and the
// preview drawn anew; both must equal the committed ones byte for byte, so that
// what the guide shows beside each example never goes stale. An example's fit
// table is copied by users into their own folders, so each class it holds has
// exactly the rows of the shipped table: the limit deviations at every size.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "input/file_limits.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/system_path.h"
#include "preview.h"
#include "run/run_filter.h"

namespace diadim::preview {
namespace {

namespace fs = std::filesystem;

SystemPath systemPath(const fs::path& path) {
  return {path.native()};
}

std::string readFile(const fs::path& path) {
  return readWholeFile(systemPath(path), kExchangeFileLimit);
}

std::vector<fs::path> exampleFolders() {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(fs::path(PREVIEW_SOURCE_DIR) / "examples")) {
    if (entry.is_directory() && fs::exists(entry.path() / "command.txt")) {
      folders.push_back(entry.path());
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

// Writes what the example should hold to the build folder and names the
// command that takes it, should it be right.
void reportStale(const fs::path& committed, const std::string& name, const std::string& fresh) {
  const fs::path path = fs::path(PREVIEW_BINARY_DIR) / "examples" / name / committed.filename();
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << fresh;
  ADD_FAILURE() << "examples/" << name << "/" << committed.filename().string()
                << " is not what diadim answers; if the new one is right: cp " << path.string()
                << " " << committed.string();
}

void expectCommitted(const fs::path& committed, const std::string& name, const std::string& fresh) {
  const std::string expected = fs::exists(committed) ? readFile(committed) : "";
  if (fresh != expected) {
    reportStale(committed, name, fresh);
  }
}

// The rows of each code of a fit table (its lines after the heading), in order.
std::map<std::string, std::vector<std::string>> rowsByCode(const std::string& table) {
  std::map<std::string, std::vector<std::string>> rows;
  std::string_view rest = table;
  bool heading = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
    if (!heading) {
      rows[std::string(line.substr(0, line.find('/')))].emplace_back(line);
    }
    heading = false;
  }
  return rows;
}

TEST(Examples, FitTablesHoldWholeClassesOfTheShippedTable) {
  const auto shipped = rowsByCode(readFile(fs::path(PREVIEW_SOURCE_DIR) / "data" / "fits.txt"));
  for (const fs::path& folder : exampleFolders()) {
    if (!fs::exists(folder / "fits.txt")) {
      continue;
    }
    SCOPED_TRACE(folder.filename().string());
    for (const auto& [code, rows] : rowsByCode(readFile(folder / "fits.txt"))) {
      const auto found = shipped.find(code);
      ASSERT_NE(found, shipped.end()) << code;
      EXPECT_EQ(rows, found->second) << code;
    }
  }
}

TEST(Examples, CommittedAnswersAndPreviewsAreDiadims) {
  const std::vector<fs::path> folders = exampleFolders();
  ASSERT_FALSE(folders.empty());
  for (const fs::path& folder : folders) {
    const std::string name = folder.filename().string();
    SCOPED_TRACE(name);
    try {
      const RunEnvironment environment{[&] { return systemPath(folder); }, readWholeFile};
      const Answer answer = computeAnswer(
          encodeArgument(decodeCodePage(readFile(folder / "command.txt"))), environment);
      const std::string picture = renderPreview(
          {U"drawing.txt", readFile(folder / "drawing.txt"), U"the answer", answer.bytes});
      expectCommitted(folder / "answer.txt", name, answer.bytes);
      expectCommitted(folder / "preview.svg", name, picture);
    } catch (const Failure& failure) {
      ADD_FAILURE() << "examples/" << name << ": " << failureLine(failure);
    }
  }
}

}  // namespace
}  // namespace diadim::preview
