#include "drawing/answer_writer.h"

#include <vector>

#include "values/number_text.h"

namespace diadim {

namespace {

// A line end inside a record (from a fit table row whose double quote is never
// closed, or from a token) would split it into two commands for the host; it
// is written as a blank, which keeps the text as wide as it was measured.
void appendLine(Text& stream, const Text& record) {
  for (const char32_t character : record) {
    stream += character == U'\r' || character == U'\n' ? U' ' : character;
  }
  stream += U"\r\n";
}

}  // namespace

Text composeAnswer(const RunParameters& parameters, const DrawingContext& context,
                   const LeaderGeometry& leader, const TextPlacement& texts) {
  const bool withFit = parameters.fit.has_value();
  const Text layerGroup = U"lg" + toText(static_cast<std::int32_t>(context.layerGroup));
  const Text layer = U"ly" + (context.layer ? toText(*context.layer) : Text());
  const Text toleranceTextType = U"cn" + parameters.toleranceTextType;
  const Text lineType = U"lt1";
  const Text lineColour = U"lc" + parameters.lineColor;
  const Text labelTextType = U"cn" + parameters.labelTextType;
  std::vector<const Text*> lines;
  lines.reserve(14 + texts.parentheses.size());
  lines.insert(lines.end(), {&layerGroup, &layer});
  if (withFit) {
    lines.push_back(&toleranceTextType);
  }
  lines.insert(lines.end(), {&lineType, &lineColour, &leader.leaderLine, &leader.barbLine1,
                             &leader.barbLine2, &texts.shelfLine});
  if (withFit) {
    lines.insert(lines.end(), {&texts.upperRecord, &texts.lowerRecord});
    for (const Text& parenthesis : texts.parentheses) {
      lines.push_back(&parenthesis);
    }
  }
  lines.push_back(&labelTextType);
  if (withFit) {
    lines.push_back(&texts.classRecord);
  }
  lines.push_back(&texts.labelRecord);

  // Room for the whole answer at once: a text of a fit table may make it
  // megabytes long.
  std::size_t size = 2;
  for (const Text* line : lines) {
    size += line->size() + 2;
  }
  Text stream;
  stream.reserve(size);
  for (const Text* line : lines) {
    appendLine(stream, *line);
  }
  stream += U"\r\n";
  return stream;
}

}  // namespace diadim
