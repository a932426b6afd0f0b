#include "answer_reader.h"

#include <optional>
#include <string>

#include "platform/failure.h"
#include "values/line_ends.h"
#include "values/number_text.h"
#include "values/text_cutting.h"

namespace diadim::preview {

namespace {

// The lines of the answer.
std::vector<Text> answerLines(const Text& content) {
  std::vector<Text> lines;
  Text line;
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (const std::size_t lineEnd = lineEndLength(content, i); lineEnd > 0) {
      lines.push_back(line);
      line.clear();
      i += lineEnd - 1;
    } else {
      line.push_back(content[i]);
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

std::string lineName(int lineNumber) {
  return "line " + std::to_string(lineNumber);
}

bool startsLikeNumber(const Text& record) {
  const char32_t c = record.front();
  return (c >= U'0' && c <= U'9') || c == U'-' || c == U'+' || c == U'.';
}

const Text& requireColour(const std::optional<Text>& colour, int lineNumber, const char* record) {
  if (!colour) {
    fail(FailureKind::subscriptOutOfRange, lineName(lineNumber) + ": the " + record +
                                               " stands before any lc record, so its colour is "
                                               "unknown");
  }
  return *colour;
}

AnswerLine readLineRecord(const Text& record, int lineNumber) {
  const Fields fields = splitText(record, U" ");
  const std::string where = lineName(lineNumber) + ": the line record " + quoted(record);
  if (fields.size() != 4) {
    fail(FailureKind::subscriptOutOfRange, where + " has " + std::to_string(fields.size()) +
                                               " fields; a line record is \"x1 y1 x2 y2\"");
  }
  AnswerLine line;
  line.x1 = toNumber(fields[0], where + ": its x1");
  line.y1 = toNumber(fields[1], where + ": its y1");
  line.x2 = toNumber(fields[2], where + ": its x2");
  line.y2 = toNumber(fields[3], where + ": its y2");
  line.lineNumber = lineNumber;
  return line;
}

// "ch x y n 0  "text": the text runs from the first double quote to the end of
// the record; a record without a quote carries the empty text.
AnswerText readTextRecord(const Text& record, int lineNumber) {
  const std::size_t quote = record.find(U'"');
  const Fields fields = splitText(record.substr(0, quote), U" ");
  const std::string where = lineName(lineNumber) + ": the text record " + quoted(record);
  AnswerText text;
  text.x = toNumber(fieldAt(fields, 1LL, where + " (it needs its x)"), where + ": its x");
  text.y = toNumber(fieldAt(fields, 2LL, where + " (it needs its y)"), where + ": its y");
  if (quote != Text::npos) {
    text.text = record.substr(quote + 1);
  }
  text.lineNumber = lineNumber;
  return text;
}

}  // namespace

AnswerDrawing readAnswer(const Text& content) {
  AnswerDrawing drawing;
  std::optional<Text> colour;
  std::optional<Text> textType;
  const std::vector<Text> lines = answerLines(content);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Text& record = lines[i];
    const int lineNumber = static_cast<int>(i) + 1;
    if (record.empty() || hasKey(record, U"lg") || hasKey(record, U"ly") || hasKey(record, U"lt")) {
      continue;
    }
    if (hasKey(record, U"lc")) {
      colour = record.substr(2);
    } else if (hasKey(record, U"cn")) {
      textType = record.substr(2);
    } else if (hasKey(record, U"ch ")) {
      AnswerText text = readTextRecord(record, lineNumber);
      text.colour = requireColour(colour, lineNumber, "text record");
      if (!textType) {
        fail(FailureKind::subscriptOutOfRange,
             lineName(lineNumber) +
                 ": the text record stands before any cn record, so its text type is unknown");
      }
      text.textType = *textType;
      drawing.texts.push_back(std::move(text));
    } else if (startsLikeNumber(record)) {
      AnswerLine line = readLineRecord(record, lineNumber);
      line.colour = requireColour(colour, lineNumber, "line record");
      drawing.lines.push_back(std::move(line));
    } else {
      fail(FailureKind::typeMismatch, lineName(lineNumber) + ": " + quoted(record) +
                                          " is no record of an answer (lg, ly, lt, lc, cn, "
                                          "a line \"x1 y1 x2 y2\" or a text \"ch x y ...\")");
    }
  }
  if (drawing.lines.empty()) {
    fail(FailureKind::subscriptOutOfRange,
         "the answer holds no line record, so there is no dimension to draw");
  }
  return drawing;
}

}  // namespace diadim::preview
