/*
 * Turns the decoded text of an answer into line and text records that carry the attributes in
 * force at their place. The content is first cut into lines; one pass over them then keeps the
 * latest colour and text type, and a line or text record takes its copy when it is met, so the
 * order of the records decides the result. Reading stops at the first failure, and nothing is
 * returned of the part already read.
 */
#include "answer_reader.h"

#include <optional>
#include <string>

#include "base/failure.h"
#include "preview_texts.h"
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
      // The loop's own ++i passes the last character of the line end, so only the rest is skipped
      // here: for "\r\n", of length 2, i moves on by 1 here and by 1 in the loop.
      i += lineEnd - 1;
    } else {
      line.push_back(content[i]);
    }
  }
  // A last line without a line end still counts, but a line end at the very end adds no empty
  // line: "a\r\n" gives one line.
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

Message lineName(int lineNumber) {
  return previewMessage(PreviewText::line, {integer("number", lineNumber)});
}

// The record must not be empty, since front() needs a character; readAnswer skips empty records
// first. Only the first character is judged, so "1abc" passes here and is left to readLineRecord.
bool startsLikeNumber(const Text& record) {
  const char32_t c = record.front();
  return (c >= U'0' && c <= U'9') || c == U'-' || c == U'+' || c == U'.';
}

// The reference returned points into the caller's optional, which must outlive its use. An empty
// colour counts as given; only an unset one fails.
const Text& requireColour(const std::optional<Text>& colour, int lineNumber, PreviewText record) {
  if (!colour) {
    fail(FailureKind::subscriptOutOfRange,
         previewMessage(PreviewText::noColour, {nested("line", lineName(lineNumber)),
                                                nested("record", previewMessage(record))}));
  }
  return *colour;
}

// Fields are cut at single spaces, so two spaces in a row make an empty field: "0  0 1 1" has 5
// fields and fails. The colour is left for readAnswer to fill in.
AnswerLine readLineRecord(const Text& record, int lineNumber) {
  const Fields fields = splitText(record, U" ");
  const Message where = previewMessage(
      PreviewText::lineRecord, {nested("line", lineName(lineNumber)), quoted("text", record)});
  if (fields.size() != 4) {
    fail(FailureKind::subscriptOutOfRange,
         previewMessage(
             PreviewText::lineRecordFields,
             {nested("record", where), integer("count", static_cast<long long>(fields.size()))}));
  }
  const auto coordinate = [&](const char* name) {
    return previewMessage(PreviewText::coordinate,
                          {nested("record", where), plain("coordinate", fromUtf8(name))});
  };
  AnswerLine line;
  line.x1 = toNumber(fields[0], coordinate("x1"));
  line.y1 = toNumber(fields[1], coordinate("y1"));
  line.x2 = toNumber(fields[2], coordinate("x2"));
  line.y2 = toNumber(fields[3], coordinate("y2"));
  line.lineNumber = lineNumber;
  return line;
}

// "ch x y n 0  "text": the text runs from the first double quote to the end of
// the record; a record without a quote carries the empty text.
AnswerText readTextRecord(const Text& record, int lineNumber) {
  // Without a quote this is npos, and substr(0, npos) then takes the whole record. Cutting before
  // the quote keeps spaces and digits of the text out of the fields.
  const std::size_t quote = record.find(U'"');
  const Fields fields = splitText(std::u32string_view(record).substr(0, quote), U" ");
  const Message where = previewMessage(
      PreviewText::textRecord, {nested("line", lineName(lineNumber)), quoted("text", record)});
  const auto needs = [&](const char* name) {
    return previewMessage(PreviewText::textNeeds,
                          {nested("record", where), plain("coordinate", fromUtf8(name))});
  };
  const auto coordinate = [&](const char* name) {
    return previewMessage(PreviewText::coordinate,
                          {nested("record", where), plain("coordinate", fromUtf8(name))});
  };
  AnswerText text;
  // Field 0 is the key "ch", so x and y are fields 1 and 2; the later ones are not read. A missing
  // field fails with the message of needs, an unreadable one with that of coordinate.
  text.x = toNumber(fieldAt(fields, 1LL, needs("x")), coordinate("x"));
  text.y = toNumber(fieldAt(fields, 2LL, needs("y")), coordinate("y"));
  if (quote != Text::npos) {
    text.text = record.substr(quote + 1);
  }
  text.lineNumber = lineNumber;
  return text;
}

}  // namespace

AnswerDrawing readAnswer(const Text& content) {
  AnswerDrawing drawing;
  // Unset means that no such record has come yet, which differs from the empty text that a bare
  // "lc" or "cn" leaves.
  std::optional<Text> colour;
  std::optional<Text> textType;
  const std::vector<Text> lines = answerLines(content);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Text& record = lines[i];
    // Empty lines stay in the list, so this matches the line as an editor counts it, from 1.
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
      // The checks run in a fixed order: coordinates, colour, then text type. A record with
      // several faults reports the first of these.
      text.colour = requireColour(colour, lineNumber, PreviewText::textRecordName);
      if (!textType) {
        fail(FailureKind::subscriptOutOfRange,
             previewMessage(PreviewText::noTextType, {nested("line", lineName(lineNumber))}));
      }
      text.textType = *textType;
      drawing.texts.push_back(std::move(text));
    } else if (startsLikeNumber(record)) {
      AnswerLine line = readLineRecord(record, lineNumber);
      line.colour = requireColour(colour, lineNumber, PreviewText::lineRecordName);
      drawing.lines.push_back(std::move(line));
    } else {
      fail(FailureKind::typeMismatch,
           previewMessage(PreviewText::noRecordOfAnswer,
                          {nested("line", lineName(lineNumber)), quoted("text", record)}));
    }
  }
  // Texts alone are not enough. The check waits for the end of the pass, so a bad record is
  // reported before the lack of lines.
  if (drawing.lines.empty()) {
    fail(FailureKind::subscriptOutOfRange, previewMessage(PreviewText::noLines));
  }
  return drawing;
}

}  // namespace diadim::preview
