#pragma once

#include <optional>
#include <string_view>

#include "base/text.h"

namespace diadim {

// Decoding of the Unicode encodings that editors save text files in, with the
// system's converters.

// The text of UTF-8 bytes, or nothing when they are not all valid UTF-8 (an
// overlong form or an encoded surrogate included).
std::optional<Text> decodeUtf8Strictly(std::string_view bytes);

// The text of UTF-8 bytes; a sequence that is no character decodes to U+FFFD
// (one or more: the systems differ on some sequences, such as an encoded
// surrogate), and so does a character cut off at the end.
Text decodeUtf8(std::string_view bytes);

enum class ByteOrder { littleEndian, bigEndian };

// The text of UTF-16 bytes in the given byte order; a lone surrogate and a
// last odd byte decode to U+FFFD.
Text decodeUtf16(std::string_view bytes, ByteOrder order);

}  // namespace diadim
