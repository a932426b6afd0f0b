#pragma once

#include <vector>

#include "base/message.h"

namespace diadim::preview {

// The name of every text of diadim-preview's catalogue (preview_texts.inc).
enum class PreviewText {
#define PREVIEW_TEXT(name, english, japanese) name,
#include "preview_texts.inc"
#undef PREVIEW_TEXT
};

// The message of the text with its arguments.
Message previewMessage(PreviewText text, std::vector<MessageArgument> arguments = {});

// The catalogue's entry of the text, and every text in the catalogue's order.
const CatalogueEntry& catalogueEntry(PreviewText text);
std::vector<PreviewText> allPreviewTexts();

}  // namespace diadim::preview
