#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "platform/system_reason.h"

namespace diadim {

namespace {

// The system's text in the locale's character set as Unicode; as UTF-8 where
// the set cannot be converted.
Text decoded(std::string_view bytes, const char* codeset) {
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

// The errors the file job tells apart; any other failed, in the system's words.
struct KnownError {
  int error;
  CallOutcome outcome;
  std::optional<MessageId> words;  // none: the system's
};

constexpr KnownError kKnownErrors[] = {
    {ENOENT, CallOutcome::missing, MessageId::reasonNoSuchFile},
    {EISDIR, CallOutcome::failed, MessageId::reasonIsADirectory},
    {ENOTDIR, CallOutcome::failed, MessageId::reasonNotADirectory},
    {EIO, CallOutcome::failed, MessageId::reasonInputOutput},
    {ENAMETOOLONG, CallOutcome::failed, MessageId::reasonNameTooLong},
    {EROFS, CallOutcome::failed, MessageId::reasonReadOnlyFileSystem},
    // No room on the disk, in the quota or for one more name in the folder.
    {ENOSPC, CallOutcome::noRoom, MessageId::reasonDiskFull},
    {EDQUOT, CallOutcome::noRoom, std::nullopt},
    {EMLINK, CallOutcome::noRoom, std::nullopt},
    {EEXIST, CallOutcome::noRoom, std::nullopt},
    // A folder the user may not write, a sticky folder's file of another
    // user, a file that is a mount point (EBUSY) or a running program's file:
    // no other program's handle, and no wait makes it pass.
    {EACCES, CallOutcome::refused, MessageId::reasonPermissionDenied},
    {EPERM, CallOutcome::refused, std::nullopt},
    {EBUSY, CallOutcome::refused, std::nullopt},
    {ETXTBSY, CallOutcome::refused, std::nullopt},
    // A file system that has no such call (FUSE, vfat for attributes).
    {ENOSYS, CallOutcome::unsupported, std::nullopt},
    {ENOTSUP, CallOutcome::unsupported, std::nullopt},
    {EOPNOTSUPP, CallOutcome::unsupported, std::nullopt},
};

}  // namespace

CallResult because(SystemError error) {
  const auto system = [&] {
    return Message{MessageId::reasonOfSystem, {plain("words", systemWords(error))}};
  };
  for (const KnownError& known : kKnownErrors) {
    if (known.error == error) {
      return {known.outcome, known.words ? Message{*known.words} : system()};
    }
  }
  return {CallOutcome::failed, system()};
}

}  // namespace diadim
