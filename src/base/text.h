#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace diadim {

// Text inside the program: one element per Unicode character. Bytes of files,
// of the command line and of paths are decoded and encoded only at the edges.
using Text = std::u32string;

// True for a Unicode scalar value: a code point that is not a surrogate.
bool isScalarValue(char32_t c);

// Text from UTF-8: messages and literals of the source, a fit table saved as
// UTF-8. What is not well-formed UTF-8 (an overlong form, a surrogate, a value
// beyond U+10FFFF, a cut sequence) becomes U+FFFD, one for each byte that can
// begin no character and one for each beginning of a character that breaks
// off (a character cut off by the end is one).
Text fromUtf8(std::string_view utf8);

// The text of bytes that are well-formed UTF-8 throughout, or nothing.
std::optional<Text> strictlyFromUtf8(std::string_view utf8);

// Text from UTF-16 code units; a lone surrogate becomes U+FFFD.
Text fromUtf16(std::u16string_view units);

// UTF-8 for messages on the error stream; characters that are not valid
// Unicode scalar values become U+FFFD.
std::string toUtf8(const Text& text);

// The decimal digits of an integer, led by a minus sign when it is negative,
// whatever the user's locale.
std::string decimalDigits(long long value);

}  // namespace diadim
