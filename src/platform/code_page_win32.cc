#include <windows.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "base/failure.h"
#include "platform/code_page.h"
#include "platform/utf16_win32.h"

namespace diadim {

namespace {

// Where the system's code page is UTF-8 (an option of newer systems), the
// conversion flags below are not allowed and every character is encodable.
bool codePageIsUtf8() {
  return GetACP() == CP_UTF8;
}

int sizeForApi(std::size_t size) {
  if (size > INT_MAX) {
    fail(FailureKind::overflow, MessageId::textTooLongForCodePage,
         {integer("size", static_cast<long long>(size))});
  }
  return static_cast<int>(size);
}

// The whole text, or false when a byte sequence is not a character.
bool decodeStrictly(std::string_view bytes, std::wstring& wide) {
  const int size = sizeForApi(bytes.size());
  const int length =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) {
    return false;
  }
  wide.resize(static_cast<std::size_t>(length));
  return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(),
                             length) == length;
}

// The bytes of the wide text, or false when one of its characters has none.
bool encodeStrictly(std::wstring_view wide, std::string& bytes) {
  const int size = sizeForApi(wide.size());
  const char fallback = '?';
  BOOL usedFallback = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                         0, &fallback, &usedFallback);
  if (length <= 0 || usedFallback) {
    return false;
  }
  bytes.resize(static_cast<std::size_t>(length));
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), length,
                             &fallback, &usedFallback) == length &&
         !usedFallback;
}

}  // namespace

Text decodeCodePage(std::string_view bytes) {
  if (codePageIsUtf8()) {
    return fromUtf8(bytes);
  }
  std::wstring wide;
  if (bytes.empty() || decodeStrictly(bytes, wide)) {
    return fromUtf16(wide);
  }
  // Character by character: a sequence that is no character gives one
  // replacement character for its first byte, and decoding goes on with the
  // next byte, so that a lead byte cannot swallow the character after it.
  Text text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length =
        i + 1 < bytes.size() && IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(bytes[i])) ? 2 : 1;
    if (decodeStrictly(bytes.substr(i, length), wide)) {
      text += fromUtf16(wide);
      i += length;
    } else {
      text.push_back(U'\uFFFD');
      ++i;
    }
  }
  return text;
}

std::string encodeCodePage(const Text& text) {
  if (codePageIsUtf8()) {
    Text encodable = text;
    std::replace_if(encodable.begin(), encodable.end(), std::not_fn(isScalarValue), U'?');
    return toUtf8(encodable);
  }
  std::string bytes;
  if (text.empty() || encodeStrictly(toUtf16(text), bytes)) {
    return bytes;
  }
  // Character by character, so that a character outside the code page gives
  // one "?" even where it takes two UTF-16 units.
  std::string encoded;
  encoded.reserve(text.size() * 2);
  for (char32_t c : text) {
    if (isScalarValue(c) && encodeStrictly(toUtf16(Text(1, c)), bytes)) {
      encoded += bytes;
    } else {
      encoded.push_back('?');
    }
  }
  return encoded;
}

}  // namespace diadim
