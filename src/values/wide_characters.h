#pragma once

#include <cstddef>

#include "base/text.h"

namespace diadim {

// Each character in its wide (full-width) form where it has one: ASCII 33-126
// to U+FF01-U+FF5E (the backslash to U+FF3C, the tilde to U+FF5E), the blank to
// the ideographic space, half-width katakana and Japanese punctuation to their
// full-width forms, a half-width kana with a following voiced or semi-voiced
// sound mark to the one combined character (ｶﾞ gives ガ). Others stay.
Text toWide(const Text& text);

// The first character typed in full width where half-width is read, as a
// Japanese input gives it (U+FF01-U+FF5E, the minus sign that some converters
// give for the full-width minus, the full-width blank), or npos.
std::size_t firstFullWidth(const Text& text);

// The text with each such character in its half-width form: ASCII, "-" and
// nothing for the blank.
Text toHalfWidth(const Text& text);

constexpr char32_t kFullWidthBlank = U'\u3000';

// A text's width as the host pitches it: half a character width for each
// character code page 932 writes in one byte (ASCII and the half-width
// katakana), a whole one for each other (a character the code page cannot
// write is shown no narrower), and a gap after each.
double widthByCharacter(const Text& text, double charWidth, double charGap);

}  // namespace diadim
