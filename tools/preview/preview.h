#pragma once

#include <string>
#include <vector>

#include "base/message.h"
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

// The SVG picture of the answer on the drawing, its scale bar labelled in the
// language. A failure is thrown with the name of the file at fault in front
// of its detail; drawing and answer given the other way round, or an answer
// that diadim did not rewrite, fail before either is read, saying so.
std::string renderPreview(const PreviewFiles& files, Language language = Language::english);

// What a run of diadim-preview shows: the help on the standard output, or why
// nothing was drawn on the error stream, each in lines ending "\n".
struct PreviewResult {
  int exitStatus = 0;
  Text standardOutput;
  Text standardError;
};

// diadim-preview DRAWING ANSWER [-o OUT.svg]: reads both files, draws the
// preview and writes it to OUT (by default the answer's path with the
// extension .svg), replacing OUT only once the picture is complete. The exit
// status is 0, or 1 with the reason in the language. --help (-h, /?) shows
// what the program does.
// The arguments are argv's, so that the paths reach the system as given.
PreviewResult runPreview(const std::vector<std::string>& arguments, Language language);

}  // namespace diadim::preview
