#include "drawing/answer_writer.h"

#include "platform/code_page.h"
#include "platform/files.h"
#include "values/number_text.h"

namespace diadim {

namespace {

// A line end inside a record (from a fit table row whose double quote is never
// closed, or from a token) would split it into two commands for the host; it
// is written as a blank, which keeps the text as wide as it was measured.
void appendLine(Text& stream, const Text& record) {
  for (const char32_t c : record) {
    stream += c == U'\r' || c == U'\n' ? U' ' : c;
  }
  stream += U"\r\n";
}

}  // namespace

Text composeAnswer(const RunParameters& p, const DrawingContext& c, const LeaderGeometry& leader,
                   const TextPlacement& texts) {
  const bool withFit = fitClassGiven(p);
  Text stream;
  appendLine(stream, U"lg" + toText(static_cast<std::int32_t>(c.layerGroup)));
  appendLine(stream, U"ly" + (c.layer ? toText(*c.layer) : Text()));
  if (withFit) {
    appendLine(stream, U"cn" + p.toleranceTextType);
  }
  appendLine(stream, U"lt1");
  appendLine(stream, U"lc" + p.lineColor);
  appendLine(stream, leader.leaderLine);
  appendLine(stream, leader.barbLine1);
  appendLine(stream, leader.barbLine2);
  appendLine(stream, texts.shelfLine);
  if (withFit) {
    appendLine(stream, texts.upperRecord);
    appendLine(stream, texts.lowerRecord);
  }
  appendLine(stream, U"cn" + p.labelTextType);
  if (withFit) {
    appendLine(stream, texts.classRecord);
  }
  appendLine(stream, texts.labelRecord);
  stream += U"\r\n";
  return stream;
}

std::string encodeAnswer(const Text& answer) {
  return encodeCodePage(answer);
}

void writeExchangeFile(const SystemPath& exchangeFilePath, const std::string& answerBytes,
                       const std::string& hostBytes) {
  replaceFile(exchangeFilePath, answerBytes, hostBytes);
}

}  // namespace diadim
