#pragma once

#include <optional>

#include "base/message.h"
#include "base/text.h"

namespace diadim {

// What a designer most likely meant by a token 14 that fails, told by its
// characters: what happened, in the designer's terms, and the form to write.
struct ToleranceMistake {
  Message detail;
  Message hint;
};

// The mistake a failing token 14 shows, in this order: a word or mark for no
// tolerance (なし, 無し, -, 0), where z is written; a full-width character
// where only half-width ones are read (Ｈ７, ±０．０５, a full-width minus or
// blank), the token in quotation marks ("H7"), a symmetric tolerance typed
// with + and - (+-0.05, -+0.05, +/-0.05), a single deviation (0.05, +0.05), a
// fit of two classes without its / (H7g6). None for a token of none of these, which
// its failure's site then advises on.
std::optional<ToleranceMistake> toleranceMistakeIn(const Text& token);

}  // namespace diadim
