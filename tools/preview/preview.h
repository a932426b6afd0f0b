#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "base/text.h"

namespace diadim::preview {

// The two files a preview is drawn from, as read (code page bytes), with the
// names by which failures refer to them.
struct PreviewFiles {
  Text drawingName;
  std::string drawingBytes;
  Text answerName;
  std::string answerBytes;
};

// The SVG picture of the answer on the drawing. A failure is thrown with the
// name of the file at fault in front of its detail.
std::string renderPreview(const PreviewFiles& files);

// diadim-preview DRAWING ANSWER [-o OUT.svg]: reads both files, draws the
// preview and writes it to OUT (by default the answer's path with the
// extension .svg), replacing OUT only once the picture is complete. Returns the
// exit status: 0, or 1 after a message on `errors`.
// The arguments are argv's, so that the paths reach the system as given.
int runPreview(const std::vector<std::string>& arguments, std::ostream& errors);

}  // namespace diadim::preview
