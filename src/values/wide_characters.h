#pragma once

#include <cstddef>
#include <optional>

#include "base/text.h"

namespace diadim {

// Each character in its wide (full-width) form where it has one: ASCII 33-126
// to U+FF01-U+FF5E (the backslash to U+FF3C, the tilde to U+FF5E), the blank to
// the ideographic space, half-width katakana and Japanese punctuation to their
// full-width forms, a half-width kana with a following voiced or semi-voiced
// sound mark to the one combined character (ｶﾞ gives ガ). Others stay.
Text toWide(const Text& text);

// The half-width form of a character typed in full width where half-width is
// read, as a Japanese input gives it: U+FF01-U+FF5E to ASCII, the minus sign
// that some converters give for the full-width minus to "-", and the full-width
// blank to nothing. None for any other character.
std::optional<Text> halfWidthOf(char32_t c);

// The first character of the text that halfWidthOf changes, or npos.
std::size_t firstFullWidth(const Text& text);

// The text with each such character in its half-width form.
Text toHalfWidth(const Text& text);

constexpr char32_t kFullWidthBlank = U'\u3000';

// Whether code page 932 writes the character in one byte: ASCII and the
// half-width katakana. Every other character takes two, or is one the code
// page cannot write, which the host shows no narrower.
bool takesOneByte(char32_t character);

// A text's width as the host pitches it: half a character width for each
// one-byte character, a whole one for each other, and a gap after each.
double widthByCharacter(const Text& text, double charWidth, double charGap);

}  // namespace diadim
