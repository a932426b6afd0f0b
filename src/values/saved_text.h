#pragma once

#include <string_view>

#include "base/text.h"

namespace diadim {

// The text of a file that users edit and save themselves (the fit table), in
// any of the encodings that today's editors save:
// - a byte order mark says UTF-8 (EF BB BF), UTF-16 little endian (FF FE) or
//   UTF-16 big endian (FE FF); the mark is not part of the text;
// - without a mark, bytes that are all well-formed UTF-8 are UTF-8 (ASCII
//   reads the same in both);
// - anything else is code page 932, as the host's own files are.
// Code page 932 text with Japanese characters is practically never valid
// UTF-8: its lead bytes 0x81 to 0x9F cannot begin a UTF-8 sequence.
Text decodeSavedText(std::string_view bytes);

}  // namespace diadim
