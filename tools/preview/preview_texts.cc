/*
 * Expands the same list that yields the enumerators of PreviewText into the table of entries, so
 * an enumerator's value is the index of its entry.
 */
#include "preview_texts.h"

#include <iterator>
#include <utility>

namespace diadim::preview {

namespace {

constexpr CatalogueEntry kCatalogue[] = {
#define PREVIEW_TEXT(name, english, japanese) {english, japanese},
#include "preview_texts.inc"
#undef PREVIEW_TEXT
};

}  // namespace

const CatalogueEntry& catalogueEntry(PreviewText text) {
  // The value must be one of the enumerators, since it indexes the table directly.
  return kCatalogue[static_cast<std::size_t>(text)];
}

Message previewMessage(PreviewText text, std::vector<MessageArgument> arguments) {
  return toolMessage(catalogueEntry(text), std::move(arguments));
}

std::vector<PreviewText> allPreviewTexts() {
  std::vector<PreviewText> texts;
  for (std::size_t i = 0; i < std::size(kCatalogue); ++i) {
    texts.push_back(static_cast<PreviewText>(i));
  }
  return texts;
}

}  // namespace diadim::preview
