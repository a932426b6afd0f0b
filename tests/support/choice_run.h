#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "example_run.h"
#include "platform/code_page.h"
#include "run/run_filter.h"

// The choice's tests: the example drawing (a circle of diameter 25) with a fit
// table, in memory, and its command line with tokens 11 to 14 as given.
namespace diadim::testing {

// Classes for diameter 25: H7 (its second row), h7, h6, g6 and js6; f7 only
// up to 10 and H8 a guard row, which no lookup draws.
inline const std::string kChoiceFits = kFitTableHeading +
                                       "H7/18/+0.018/0\r\nH7/30/+0.021/0\r\nh7/30/0/-0.021\r\n"
                                       "h6/30/0/-0.013\r\ng6/30/-0.007/-0.020\r\n"
                                       "f7/10/-0.013/-0.028\r\n6j/30/ /\x81\x7D"
                                       "0.0065\r\nH8/30\r\n";

// The example drawing with another circle line.
inline std::string drawingWithCircle(const std::string& circle) {
  std::string drawing = kExampleDrawing;
  return drawing.replace(drawing.find("ci 100 50 12.5"), 14, circle);
}

// The command line with tokens 11 to 14 as given; the label is φ25.
inline SystemString commandWith(const std::string& tokens11To14) {
  return encodeArgument(
      fromUtf8("drawing.txt 2 2 0 0 0 0 1 3 15 0 " + tokens11To14 + " fits.txt 1 \u03C6"));
}

// The files of a run in memory: the drawing, and fits.txt when there is one
// (else it is missing); every file read is noted.
struct MemoryFiles {
  std::string drawing = kExampleDrawing;
  std::optional<std::string> fits = kChoiceFits;
  std::vector<FileRole> read = {};

  RunEnvironment environment() {
    return {[] { return SystemPath{encodeArgument(U"d")}; },
            [this](const SystemPath& path, std::size_t, FileRole role) -> FileContent {
              read.push_back(role);
              if (role == FileRole::exchangeFile) {
                return drawing;
              }
              if (!fits) {
                fail(FailureKind::fileCannotBeOpened, MessageId::fileCannotBeRead,
                     {nested("file", fileNamed(path, role)),
                      nested("reason", {MessageId::reasonNoSuchFile})});
              }
              return *fits;
            }};
  }
};

// What the asker was given, when it was asked; it answers with the choice.
struct RecordingAsker {
  std::optional<ChoiceFields> choice;
  std::optional<ChoiceGround> asked = std::nullopt;

  ChoiceAsker asker() {
    return [this](const ChoiceGround& ground) {
      asked = ground;
      return choice;
    };
  }
};

// The fields in the order of their tokens: extra text (11), form (12), count
// (13), tolerance (14).
inline ChoiceFields fieldsOf(const std::string& extraText, int form, const std::string& count,
                             const std::string& tolerance) {
  ChoiceFields fields;
  fields.extraText = fromUtf8(extraText);
  fields.form = form;
  fields.count = fromUtf8(count);
  fields.tolerance = fromUtf8(tolerance);
  return fields;
}

}  // namespace diadim::testing
