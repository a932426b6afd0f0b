/*
 * Draws the answer on the drawing and runs the command line around it. runPreview sorts the
 * arguments into paths, reads both files and hands their bytes to renderPreview, which builds a
 * Scene with sceneOf and turns it into SVG. Two kinds of exception keep the stages apart: a
 * Refusal concerns the command line and is thrown before a file is read, a Failure concerns the
 * files and collects its context on the way up. runPreview turns both into text for the error
 * stream and exit status 1.
 */
#include "preview.h"

#include <optional>
#include <utility>
#include <vector>

#include "answer_reader.h"
#include "base/failure.h"
#include "drawing_reader.h"
#include "input/file_limits.h"
#include "palette.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/system_path.h"
#include "preview_texts.h"
#include "svg_writer.h"
#include "values/wide_characters.h"

namespace diadim::preview {

namespace {

// Runs a step on one file; a failure gets the file's name in front.
template <typename Step>
auto inFile(const Text& name, Step&& step) {
  // Catching by reference and rethrowing with a bare throw keeps the same Failure, so its kind
  // survives and only the detail grows. Calls can nest: the innermost context is added first and
  // the file name ends up in front.
  try {
    return step();
  } catch (Failure& failure) {
    failure.detail = previewMessage(PreviewText::inFile,
                                    {plain("file", name), nested("detail", failure.detail)});
    throw;
  }
}

// Whether a file holds a record that only the host's drawing has (the circle,
// a picked point); an answer of diadim has none.
bool holdsDrawingRecords(const Text& text) {
  // A key counts only at the start of a line, that is at the start of the text or after "\n". The
  // blank in "ci " keeps longer keys out, while "hp" is left open to match hp1, hp2 and so on.
  for (const std::u32string_view key : {U"ci ", U"hp"}) {
    if (text.starts_with(key) || text.find(U"\n" + Text(key)) != Text::npos) {
      return true;
    }
  }
  return false;
}

// The answer that is still the host's drawing: the two files the same, or
// given the other way round.
void requireAnswerOfDiadim(const PreviewFiles& files, const Text& drawing, const Text& answer) {
  if (!holdsDrawingRecords(answer)) {
    return;
  }
  const std::vector<MessageArgument> names{quotedPath("drawing", files.drawingName),
                                           quotedPath("answer", files.answerName)};
  // Here the answer holds drawing records. If the drawing holds none, the two were swapped. If it
  // holds them too, the answer is still a drawing, even when its bytes differ, as with a drawing
  // to which lines were appended.
  if (files.answerBytes != files.drawingBytes && !holdsDrawingRecords(drawing)) {
    throw Failure{FailureKind::invalidArgument, previewMessage(PreviewText::filesSwapped, names)};
  }
  throw Failure{FailureKind::invalidArgument,
                previewMessage(PreviewText::answerNotRewritten, names)};
}

// The x of each character of the text as the host pitches it, or none.
std::vector<double> charactersInPitch(const AnswerText& text,
                                      const std::optional<TextPitch>& pitch) {
  // An empty result stands for no pitch, and also comes from an empty text.
  std::vector<double> xs;
  if (!pitch) {
    return xs;
  }
  double x = text.x;
  for (const char32_t character : text.text) {
    xs.push_back(x);
    // The position is stored before the step, so the first character stands at the text's own x.
    // With width 5 and gap 1, "±0" at 160 gives 160 and 166: the two-byte "±" takes 5 + 1, and the
    // one-byte "0" after it would take 2.5 + 1.
    x += widthByCharacter(Text(1, character), pitch->charWidth, pitch->charGap);
  }
  return xs;
}

Scene sceneOf(const PreviewFiles& files) {
  const Text drawingText = decodeCodePage(files.drawingBytes);
  const Text answerText = decodeCodePage(files.answerBytes);
  // This has to come before the two readers; otherwise swapped files would fail on some record
  // that the wrong reader does not know, and the user would not learn the real cause.
  requireAnswerOfDiadim(files, drawingText, answerText);
  const PreviewDrawing drawing =
      inFile(files.drawingName, [&] { return readDrawing(drawingText); });
  const AnswerDrawing answer = inFile(files.answerName, [&] { return readAnswer(answerText); });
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
        failure.detail =
            previewMessage(PreviewText::neededByLine,
                           {nested("detail", failure.detail), integer("line", text.lineNumber),
                            plain("file", files.answerName)});
        throw;
      }
    });
    scene.texts.push_back({text.x, text.y, height, text.text, std::string(colourOf(text.colour)),
                           charactersInPitch(text, textPitch(drawing, text.textType))});
  }
  return scene;
}

// The answer's path with its extension, if any, replaced by ".svg".
std::string defaultOutput(const std::string& answer) {
  const std::size_t separator = answer.find_last_of("/\\");
  const std::size_t dot = answer.rfind('.');
  // A dot counts only behind the last separator and not as the first character of the name.
  // "out/answer.txt" gives "out/answer.svg", "v1.2/answer" gives "v1.2/answer.svg", and ".answer"
  // gives ".answer.svg".
  const bool hasExtension = dot != std::string::npos && dot > 0 &&
                            (separator == std::string::npos || dot > separator + 1);
  return (hasExtension ? answer.substr(0, dot) : answer) + ".svg";
}

// What the command line asks for: the help, or a picture of the drawing and
// the answer, written to the output.
struct Arguments {
  // When this is set, the paths are left empty and must not be used.
  bool help = false;
  std::string drawing;
  std::string answer;
  std::string output;
};

// Why the command line asks for nothing that can be done.
struct Refusal {
  Message message;
  // Set when the form of the command line is wrong, so that the usage line helps.
  bool withUsage = false;
};

// Takes options and file names in any order; the first plain name is the drawing and the second
// the answer. A help option ends the reading at once, so it wins over mistakes that come after it,
// but not over one already refused.
Arguments readArguments(const std::vector<std::string>& arguments) {
  Arguments result;
  std::vector<std::string> files;
  bool outputGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "-h" || arguments[i] == "--help" || arguments[i] == "/?") {
      result.help = true;
      return result;
    }
    if (arguments[i] == "-o") {
      if (i + 1 == arguments.size() || outputGiven) {
        throw Refusal{previewMessage(PreviewText::outputNeedsOneName), true};
      }
      // Taking the next argument here skips it in the loop, so an output name is not counted as an
      // input, even if it looks like an option.
      result.output = arguments[++i];
      outputGiven = true;
    } else {
      files.push_back(arguments[i]);
    }
  }
  if (files.size() != 2) {
    throw Refusal{previewMessage(PreviewText::giveBothFiles), true};
  }
  result.drawing = files[0];
  result.answer = files[1];
  if (!outputGiven) {
    result.output = defaultOutput(result.answer);
  }
  // The default output can end up here too: for an answer named "picture.svg" it is the same name.
  if (result.output == result.drawing || result.output == result.answer) {
    throw Refusal{previewMessage(PreviewText::wouldOverwrite,
                                 {quotedPath("file", shownPath(pathOfArgument(result.output)))})};
  }
  return result;
}

Text lineOf(const Message& message, Language language) {
  return fromUtf8(messageText(message, language)) + U"\n";
}

}  // namespace

// The scene is built without regard to language; only the label of the scale bar depends on it and
// is filled in here.
std::string renderPreview(const PreviewFiles& files, Language language) {
  Scene scene = sceneOf(files);
  scene.scaleUnits = fromUtf8(messageText(previewMessage(PreviewText::scaleUnits), language));
  return writeSvg(scene);
}

// Works in two stages, each with its own catch. Nothing is printed here: the texts and the exit
// status go back to the caller, which lets tests run the program in memory.
PreviewResult runPreview(const std::vector<std::string>& arguments, Language language) {
  PreviewResult result;
  Arguments paths;
  try {
    paths = readArguments(arguments);
  } catch (const Refusal& refusal) {
    result.exitStatus = 1;
    result.standardError =
        lineOf(previewMessage(PreviewText::refusal, {nested("detail", refusal.message)}), language);
    if (refusal.withUsage) {
      result.standardError += lineOf(previewMessage(PreviewText::usage), language);
    }
    return result;
  }
  if (paths.help) {
    result.standardOutput = lineOf(previewMessage(PreviewText::usage), language) +
                            lineOf(previewMessage(PreviewText::help), language);
    return result;
  }
  try {
    const SystemPath drawing = pathOfArgument(paths.drawing);
    const SystemPath answer = pathOfArgument(paths.answer);
    // Braced initialisers are evaluated from left to right, so when neither file can be read, the
    // drawing is the one reported.
    PreviewFiles files{shownPath(drawing), readWholeFile(drawing, kExchangeFileLimit),
                       shownPath(answer), readWholeFile(answer, kExchangeFileLimit)};
    // The picture is complete before replaceFile is entered, because arguments are evaluated
    // before the call. A failure in reading or drawing therefore leaves an existing output as it
    // was.
    replaceFile(pathOfArgument(paths.output), renderPreview(files, language));
  } catch (const Failure& failure) {
    result.exitStatus = 1;
    result.standardError =
        lineOf(previewMessage(PreviewText::failure,
                              {nested("detail", failure.detail),
                               plain("kind", fromUtf8(kindName(failure.kind, language)))}),
               language);
  }
  return result;
}

}  // namespace diadim::preview
