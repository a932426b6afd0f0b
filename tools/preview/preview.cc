#include "preview.h"

#include <utility>

#include "answer_reader.h"
#include "base/failure.h"
#include "drawing_reader.h"
#include "input/file_limits.h"
#include "palette.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/system_path.h"
#include "svg_writer.h"

namespace diadim::preview {

namespace {

constexpr const char* kUsage = "usage: diadim-preview DRAWING ANSWER [-o OUT.svg]";

// Runs a step on one file; a failure gets the file's name in front.
template <typename Step>
auto inFile(const Text& name, Step&& step) {
  try {
    return step();
  } catch (Failure& failure) {
    failure.detail = {MessageId::previewInFile,
                      {plain("file", name), nested("detail", failure.detail)}};
    throw;
  }
}

Scene sceneOf(const PreviewFiles& files) {
  const PreviewDrawing drawing =
      inFile(files.drawingName, [&] { return readDrawing(decodeCodePage(files.drawingBytes)); });
  const AnswerDrawing answer =
      inFile(files.answerName, [&] { return readAnswer(decodeCodePage(files.answerBytes)); });
  const DrawingContext& context = drawing.context;

  Scene scene;
  scene.circleX = context.circleX;
  scene.circleY = context.circleY;
  scene.circleRadius = context.circleRadius;
  scene.points = {{U"hp2", context.hp2.x, context.hp2.y},
                  {U"hp3", context.hp3.x, context.hp3.y},
                  {U"hp4", context.hp4.x, context.hp4.y}};
  for (const AnswerLine& line : answer.lines) {
    scene.lines.push_back({line.x1, line.y1, line.x2, line.y2, std::string(colourOf(line.colour))});
  }
  for (const AnswerText& text : answer.texts) {
    const double height = inFile(files.drawingName, [&] {
      try {
        return textHeight(drawing, text.textType);
      } catch (Failure& failure) {
        failure.detail = {MessageId::previewNeededByLine,
                          {nested("detail", failure.detail), integer("line", text.lineNumber),
                           plain("file", files.answerName)}};
        throw;
      }
    });
    scene.texts.push_back({text.x, text.y, height, text.text, std::string(colourOf(text.colour))});
  }
  return scene;
}

// The answer's path with its extension, if any, replaced by ".svg".
std::string defaultOutput(const std::string& answer) {
  const std::size_t separator = answer.find_last_of("/\\");
  const std::size_t dot = answer.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0 &&
                            (separator == std::string::npos || dot > separator + 1);
  return (hasExtension ? answer.substr(0, dot) : answer) + ".svg";
}

struct Arguments {
  std::string drawing;
  std::string answer;
  std::string output;
};

bool readArguments(const std::vector<std::string>& arguments, Arguments& result,
                   std::ostream& errors) {
  std::vector<std::string> files;
  bool outputGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "-o") {
      if (i + 1 == arguments.size() || outputGiven) {
        errors << "diadim-preview: -o needs one file name\n" << kUsage << "\n";
        return false;
      }
      result.output = arguments[++i];
      outputGiven = true;
    } else {
      files.push_back(arguments[i]);
    }
  }
  if (files.size() != 2) {
    errors << "diadim-preview: give the drawing and the answer\n" << kUsage << "\n";
    return false;
  }
  result.drawing = files[0];
  result.answer = files[1];
  if (!outputGiven) {
    result.output = defaultOutput(result.answer);
  }
  if (result.output == result.drawing || result.output == result.answer) {
    errors << "diadim-preview: the picture would overwrite "
           << toUtf8(shownPath(pathOfArgument(result.output))) << "; name another with -o\n";
    return false;
  }
  return true;
}

}  // namespace

std::string renderPreview(const PreviewFiles& files) {
  return writeSvg(sceneOf(files));
}

int runPreview(const std::vector<std::string>& arguments, std::ostream& errors) {
  Arguments paths;
  if (!readArguments(arguments, paths, errors)) {
    return 1;
  }
  try {
    const SystemPath drawing = pathOfArgument(paths.drawing);
    const SystemPath answer = pathOfArgument(paths.answer);
    PreviewFiles files{shownPath(drawing), readWholeFile(drawing, kExchangeFileLimit),
                       shownPath(answer), readWholeFile(answer, kExchangeFileLimit)};
    replaceFile(pathOfArgument(paths.output), renderPreview(files));
  } catch (const Failure& failure) {
    errors << "diadim-preview: " << detailText(failure) << " (" << kindName(failure.kind) << ")\n";
    return 1;
  }
  return 0;
}

}  // namespace diadim::preview
