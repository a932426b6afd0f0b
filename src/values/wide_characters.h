#pragma once

#include "base/text.h"

namespace diadim {

// Each character in its wide (full-width) form where it has one: ASCII 33-126
// to U+FF01-U+FF5E (the backslash to U+FF3C, the tilde to U+FF5E), the blank to
// the ideographic space, half-width katakana and Japanese punctuation to their
// full-width forms, a half-width kana with a following voiced or semi-voiced
// sound mark to the one combined character (ｶﾞ gives ガ). Others stay.
Text toWide(const Text& text);

// Whether code page 932 writes the character in one byte: ASCII and the
// half-width katakana. Every other character takes two, or is one the code
// page cannot write, which the host shows no narrower.
bool takesOneByte(char32_t character);

// A text's width as the host pitches it: half a character width for each
// one-byte character, a whole one for each other, and a gap after each.
double widthByCharacter(const Text& text, double charWidth, double charGap);

}  // namespace diadim
