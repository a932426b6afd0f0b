#pragma once

#include <optional>

#include "base/failure.h"
#include "base/message.h"
#include "base/text.h"

namespace diadim {

// The detail of a token that holds a character typed in full width where only
// half-width ones are read (３, Ｈ７, a full-width minus): the first such
// character and its place. A full-width blank is named as one, since it shows
// as nothing between quotation marks. None for a token without one.
std::optional<Message> fullWidthDetail(const Message& token, const Text& text);

// What a designer most likely meant by a number token that is no number, told
// by its characters: a count typed with its mark (4x, 4×, x4, 4個), where
// diadim adds the ×; a number typed in full width. `token` names the token,
// `isCount` tells token 13. None for a token of neither, which fails as no
// number.
std::optional<Failure> numberTokenMistakeIn(const Message& token, const Text& text, bool isCount);

// The text behind a count at the front of an extra text (4×, 4x, 4-, ４×): a
// designer who gives token 13 a count as well would have it drawn twice,
// 4×4×φ10. None for a text that begins with no count.
std::optional<Text> textAfterCountOf(const Text& text);

}  // namespace diadim
