/*
 * Turns a Failure into the texts a user reads and supplies the fail() overloads that throw one.
 * Kind names and hints are not stored here: a kind indexes kKinds, which yields message ids, and
 * the catalogue gives their words. failureLine and messageBoxText share shownKind and detailText,
 * so the two reports name the kind and the detail alike and differ in layout and hint.
 */
#include "base/failure.h"

#include <utility>

namespace diadim {

namespace {

struct KindTexts {
  MessageId name;
  MessageId hint;
};

// Expanded from the same include as FailureKind, so row n belongs to the kind of value n. Plain
// messages expand to nothing here; giving them a row would shift the kinds after them.
constexpr KindTexts kKinds[] = {
#define DIADIM_MESSAGE(name, english, japanese)
#define DIADIM_KIND(kind, english, japanese, englishHint, japaneseHint) \
  {MessageId::kind##Name, MessageId::kind##Hint},
#include "base/message_catalogue.inc"
#undef DIADIM_KIND
#undef DIADIM_MESSAGE
};

// There is no range check: the value must be one of the enumerators.
const KindTexts& textsOf(FailureKind kind) {
  return kKinds[static_cast<std::size_t>(kind)];
}

// The kind as a report shows it: in Japanese with the English kind behind it.
std::string shownKind(FailureKind kind, Language language) {
  std::string shown(kindName(kind, language));
  if (language != Language::english) {
    shown += " (" + std::string(kindName(kind, Language::english)) + ")";
  }
  return shown;
}

// The detail as a sentence of its own: in English with a capital and a full
// stop, in Japanese with 。, since in the box it stands alone.
std::string asSentence(std::string detail, Language language) {
  if (language == Language::english) {
    if (!detail.empty() && detail[0] >= 'a' && detail[0] <= 'z') {
      detail[0] = static_cast<char>(detail[0] - 'a' + 'A');
    }
    return detail + ".";
  }
  return detail + "。";
}

}  // namespace

std::string_view kindName(FailureKind kind, Language language) {
  return catalogueText(textsOf(kind).name, language);
}

MessageId kindHint(FailureKind kind) {
  return textsOf(kind).hint;
}

void fail(FailureKind kind, Message detail) {
  throw Failure{kind, std::move(detail)};
}

void fail(FailureKind kind, MessageId id, std::vector<MessageArgument> arguments) {
  throw Failure{kind, Message{id, std::move(arguments)}};
}

void fail(FailureKind kind, Message detail, Message hint) {
  throw Failure{kind, std::move(detail), std::move(hint)};
}

Message hintOf(const Failure& failure) {
  // The optional decides, not the text: a hint that is set wins even if it shows as empty.
  return failure.hint ? *failure.hint : Message{kindHint(failure.kind)};
}

std::string detailText(const Failure& failure, Language language) {
  return messageText(failure.detail, language);
}

std::string failureLine(const Failure& failure, Language language) {
  return "diadim: " + shownKind(failure.kind, language) + ": " + detailText(failure, language);
}

std::string messageBoxText(const Failure& failure, Language language) {
  const std::string hint = messageText(hintOf(failure), language);
  if (failure.form == FailureForm::information) {
    return hint;
  }
  // The kind goes in as a plain argument, which adds no quotation marks, so those around it come
  // from boxKind's own text. fromUtf8 is needed because an argument holds Text, while shownKind
  // returns UTF-8.
  return asSentence(detailText(failure, language), language) + "\n\n" + hint + "\n\n" +
         messageText(
             {MessageId::boxKind, {plain("kind", fromUtf8(shownKind(failure.kind, language)))}},
             language);
}

}  // namespace diadim
