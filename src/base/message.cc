/*
 * Writes a message in a language: messageText copies the catalogue's text and replaces each {name}
 * mark with the argument of that name. argumentText shows an argument by its form and calls
 * messageText again for nested messages and for the quotation marks, which are catalogue entries
 * themselves. That recursion ends because the quoting entries are given plain arguments. Control
 * characters are escaped at that last step, after any cut.
 */
#include "base/message.h"

#include <algorithm>
#include <utility>

namespace diadim {

namespace {

// Expanded from the same include as MessageId and in the same order: one row for a message, two
// for a kind, its name before its hint. catalogueText relies on this when it uses the id as an
// index.
constexpr CatalogueEntry kCatalogue[] = {
#define DIADIM_MESSAGE(name, english, japanese) {english, japanese},
#define DIADIM_KIND(kind, english, japanese, englishHint, japaneseHint) \
  {english, japanese}, {englishHint, japaneseHint},
#include "base/message_catalogue.inc"
#undef DIADIM_KIND
#undef DIADIM_MESSAGE
};

std::string_view catalogueText(const CatalogueEntry& entry, Language language) {
  return language == Language::japanese ? entry.japanese : entry.english;
}

Text withControlsEscaped(const Text& text) {
  Text shown;
  shown.reserve(text.size());
  for (const char32_t c : text) {
    if (c == U'\n') {
      shown += U"\\n";
    } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {  // a C0 or C1 control
      constexpr char32_t kHex[] = U"0123456789ABCDEF";
      shown += U"\\x";
      // Two digits are enough, as the controls end at 0x9F: 0x1B gives 1 and B, shown as \x1B.
      shown.push_back(kHex[(c >> 4) & 0xF]);
      shown.push_back(kHex[c & 0xF]);
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

std::string quotedWhole(const Text& text, Language language) {
  return messageText({MessageId::quotedText, {plain("text", text)}}, language);
}

// A quoted text as shown: `shown` is its beginning, up to kQuotedTextLimit
// characters, of a text of `fullLength` characters.
std::string shownQuoted(const Text& shown, std::size_t fullLength, Language language) {
  // A quoted argument built without quoted() may have its fullLength left at 0; the text's own
  // size then counts.
  fullLength = std::max(fullLength, shown.size());
  if (fullLength <= kQuotedTextLimit) {
    return quotedWhole(shown, language);
  }
  return messageText({MessageId::quotedCutText,
                      {plain("text", shown.substr(0, kQuotedTextLimit)),
                       integer("length", static_cast<long long>(fullLength))}},
                     language);
}

std::string argumentText(const MessageArgument& argument, Language language) {
  switch (argument.form) {
    case MessageArgument::Form::plain:
      return toUtf8(withControlsEscaped(argument.text));
    case MessageArgument::Form::quoted:
      return shownQuoted(argument.text, argument.fullLength, language);
    case MessageArgument::Form::path:
      return quotedPathText(argument.text, language);
    case MessageArgument::Form::wholePath:
      return quotedWhole(argument.text, language);
    case MessageArgument::Form::message:
      // An argument of this form without a message shows as nothing, and front() is not called on
      // an empty vector.
      return argument.message.empty() ? std::string()
                                      : messageText(argument.message.front(), language);
  }
  return std::string();
}

}  // namespace

MessageArgument plain(std::string_view name, Text text) {
  return {name, MessageArgument::Form::plain, std::move(text), {}};
}

MessageArgument integer(std::string_view name, long long value) {
  return plain(name, fromUtf8(decimalDigits(value)));
}

MessageArgument quoted(std::string_view name, Text text) {
  // Taken before the cut, since afterwards the size would be 40 for any longer text.
  const std::size_t fullLength = text.size();
  if (fullLength > kQuotedTextLimit) {
    text.resize(kQuotedTextLimit);
    text.shrink_to_fit();
  }
  return {name, MessageArgument::Form::quoted, std::move(text), {}, fullLength};
}

MessageArgument quotedPath(std::string_view name, Text path) {
  return {name, MessageArgument::Form::path, std::move(path), {}};
}

MessageArgument quotedWholePath(std::string_view name, Text path) {
  return {name, MessageArgument::Form::wholePath, std::move(path), {}};
}

MessageArgument nested(std::string_view name, Message message) {
  MessageArgument argument{name, MessageArgument::Form::message, {}, {}};
  argument.message.push_back(std::move(message));
  return argument;
}

Message toolMessage(const CatalogueEntry& entry, std::vector<MessageArgument> arguments) {
  // Keeps the entry's address, not a copy: the entry must outlive the message and each copy of it,
  // so a temporary must not be passed.
  return {MessageId{}, std::move(arguments), &entry};
}

std::string_view catalogueText(MessageId id, Language language) {
  return catalogueText(kCatalogue[static_cast<std::size_t>(id)], language);
}

std::string messageText(const Message& message, Language language) {
  const std::string_view form = message.toolEntry ? catalogueText(*message.toolEntry, language)
                                                  : catalogueText(message.id, language);
  std::string text;
  std::size_t i = 0;
  for (std::size_t open = form.find('{'); open != std::string_view::npos;
       open = form.find('{', i)) {
    const std::size_t close = form.find('}', open);
    // An opening brace that is never closed is no mark; the rest of the text is appended as it
    // stands.
    if (close == std::string_view::npos) {
      break;
    }
    text += form.substr(i, open - i);
    const std::string_view name = form.substr(open + 1, close - open - 1);
    // If two arguments share a name, the first one is shown.
    const auto argument =
        std::find_if(message.arguments.begin(), message.arguments.end(),
                     [name](const MessageArgument& candidate) { return candidate.name == name; });
    // A mark with no argument shows what the site failed to give.
    text += argument != message.arguments.end() ? argumentText(*argument, language)
                                                : std::string(form.substr(open, close - open + 1));
    // The search goes on in the catalogue's text, not in what was put in, so a user's text such as
    // "{what}" is never taken for a mark.
    i = close + 1;
  }
  return text.append(form.substr(i));
}

std::string quotedPathText(const Text& path, Language language) {
  if (path.size() <= kQuotedTextLimit) {
    return quotedWhole(path, language);
  }
  // Keeps the last 40 characters: of a path of 63, those from index 23 on.
  return messageText(
      {MessageId::quotedCutPath, {plain("text", path.substr(path.size() - kQuotedTextLimit))}},
      language);
}

}  // namespace diadim
