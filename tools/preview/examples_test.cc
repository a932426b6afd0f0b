// Each folder under examples/ holds a drawing, the command line the host would
// start diadim with, the fit table when the command names a fit class, and the
// committed preview. The answer is computed in memory and the preview drawn
// anew; it must equal the committed one byte for byte, so that the pictures
// the README shows never go stale.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(Examples, CommittedPreviewsAreThoseOfTheirAnswers) {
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
      const fs::path committed = folder / "preview.svg";
      const std::string expected = fs::exists(committed) ? readFile(committed) : "";
      if (picture != expected) {
        const fs::path fresh = fs::path(PREVIEW_BINARY_DIR) / "examples" / name / "preview.svg";
        fs::create_directories(fresh.parent_path());
        std::ofstream(fresh, std::ios::binary) << picture;
        ADD_FAILURE() << "examples/" << name << "/preview.svg is not the preview of its answer;"
                      << " if the new one is right: cp " << fresh.string() << " "
                      << committed.string();
      }
    } catch (const Failure& failure) {
      ADD_FAILURE() << "examples/" << name << ": " << failureLine(failure);
    }
  }
}

}  // namespace
}  // namespace diadim::preview
