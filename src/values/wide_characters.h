#pragma once

#include "base/text.h"

namespace diadim {

// Each character in its wide (full-width) form where it has one: ASCII 33-126
// to U+FF01-U+FF5E (the backslash to U+FF3C, the tilde to U+FF5E), the blank to
// the ideographic space, half-width katakana and Japanese punctuation to their
// full-width forms, a half-width kana with a following voiced or semi-voiced
// sound mark to the one combined character (ｶﾞ gives ガ). Others stay.
Text toWide(const Text& text);

}  // namespace diadim
