#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "base/text.h"
#include "platform/system_reason.h"

namespace diadim {

namespace {

// The system's text in the locale's character set as Unicode; as UTF-8 where
// the set cannot be converted.
Text decoded(std::string_view bytes, const char* codeset) {
  if (codeset == nullptr || std::strcmp(codeset, "UTF-8") == 0) {
    return fromUtf8(bytes);
  }
  const iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return fromUtf8(bytes);
  }
  std::string utf8(bytes.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = utf8.data();
  std::size_t outLeft = utf8.size();
  const std::size_t converted = iconv(cd, &in, &inLeft, &out, &outLeft);
  iconv_close(cd);
  if (converted == static_cast<std::size_t>(-1)) {
    return fromUtf8(bytes);
  }
  utf8.resize(utf8.size() - outLeft);
  return fromUtf8(utf8);
}

// strerror in the locale that the environment names for messages, without
// changing the process's own locale; the C library's English where that
// locale is not installed.
Text systemWords(int error) {
  const locale_t locale = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) {
    return fromUtf8(std::strerror(error));
  }
  const Text words = decoded(strerror_l(error, locale), nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return words;
}

}  // namespace

Message systemReason(unsigned long code) {
  const int error = static_cast<int>(code);
  switch (error) {
    case ENOENT:
      return {MessageId::reasonNoSuchFile};
    case EACCES:
      return {MessageId::reasonPermissionDenied};
    case EISDIR:
      return {MessageId::reasonIsADirectory};
    case ENOTDIR:
      return {MessageId::reasonNotADirectory};
    case ENOSPC:
      return {MessageId::reasonDiskFull};
    case EIO:
      return {MessageId::reasonInputOutput};
    case ENAMETOOLONG:
      return {MessageId::reasonNameTooLong};
    case EROFS:
      return {MessageId::reasonReadOnlyFileSystem};
    default:
      break;
  }
  return {MessageId::reasonOfSystem, {plain("words", systemWords(error))}};
}

}  // namespace diadim
