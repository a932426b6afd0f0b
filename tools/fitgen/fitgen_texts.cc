/*
 * Holds fitgen's texts in both languages and makes messages of them. The array and the FitgenText
 * enum expand the same list, so an enumerator's value is its entry's index.
 */
#include "fitgen_texts.h"

#include <iterator>
#include <utility>

namespace diadim::fitgen {

namespace {

constexpr CatalogueEntry kCatalogue[] = {
#define FITGEN_TEXT(name, english, japanese) {english, japanese},
#include "fitgen_texts.inc"
#undef FITGEN_TEXT
};

}  // namespace

const CatalogueEntry& catalogueEntry(FitgenText text) {
  return kCatalogue[static_cast<std::size_t>(text)];
}

Message fitgenMessage(FitgenText text, std::vector<MessageArgument> arguments) {
  return toolMessage(catalogueEntry(text), std::move(arguments));
}

std::vector<FitgenText> allFitgenTexts() {
  std::vector<FitgenText> texts;
  // Goes by the array's size, so a text added to the list is included without a change here.
  for (std::size_t i = 0; i < std::size(kCatalogue); ++i) {
    texts.push_back(static_cast<FitgenText>(i));
  }
  return texts;
}

}  // namespace diadim::fitgen
