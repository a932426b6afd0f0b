#pragma once

#include <vector>

#include "base/message.h"

namespace diadim::fitgen {

// The name of every text of fitgen's catalogue (fitgen_texts.inc).
enum class FitgenText {
#define FITGEN_TEXT(name, english, japanese) name,
#include "fitgen_texts.inc"
#undef FITGEN_TEXT
};

// The message of the text with its arguments.
Message fitgenMessage(FitgenText text, std::vector<MessageArgument> arguments = {});

// The catalogue's entry of the text, and every text in the catalogue's order.
const CatalogueEntry& catalogueEntry(FitgenText text);
std::vector<FitgenText> allFitgenTexts();

}  // namespace diadim::fitgen
