#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace diadim {

// Text inside the program: one element per Unicode character. Bytes of files,
// of the command line and of paths are decoded and encoded only at the edges.
using Text = std::u32string;

// True for a Unicode scalar value: a code point that is not a surrogate.
bool isScalarValue(char32_t c);

// Text from ASCII or UTF-8 written in the source (messages, literals). Bytes
// that are not well-formed UTF-8 (an overlong form, a surrogate, a cut
// sequence) become U+FFFD, one for each byte.
Text fromUtf8(std::string_view utf8);

// Whether the bytes are well-formed UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// The end of the run of ASCII bytes that begins at `position` (the place of
// the next byte above 0x7F, or the size), tested eight bytes at a time: the
// files read are mostly ASCII, and often all of it.
std::size_t asciiRunEnd(std::string_view bytes, std::size_t position);

// UTF-8 for messages on the error stream; characters that are not valid
// Unicode scalar values become U+FFFD.
std::string toUtf8(const Text& text);

}  // namespace diadim
