#pragma once

// The parts of replaceFile that both systems share: the retry while another
// program holds the file, the write in place as the last way, and the words of
// their failures. Only the files_* implementations use this.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/message.h"
#include "platform/system_path.h"

namespace diadim {

// How one try of the replace ended; the reason in the user's words when it
// did not succeed.
enum class ReplaceOutcome { done, inUse, failed };
struct ReplaceTry {
  ReplaceOutcome outcome = ReplaceOutcome::done;
  Message reason = {MessageId::reasonInUse};  // read only when not done
};

// Tries the replace until it is done or refused for another cause than use.
// A refusal for use is tried again after a pause that grows (10, 20, 40 ...
// ms), about one second of pauses in all. Gives the last try.
ReplaceTry replaceWithRetry(const std::function<ReplaceTry()>& tryReplace);

// Writes the bytes over the whole file from its start, cuts it at their end and
// flushes it; gives the reason when that fails.
using Overwrite = std::function<std::optional<Message>(std::string_view bytes)>;

// Writes the answer into the exchange file itself. When that fails part-way,
// the host's bytes (as the run read them) are written back; the failure's
// detail says whether they are. `overwrite` is asked first for the answer,
// then, on failure, `writeBack` for the host's bytes.
void overwriteWithWriteBack(const SystemPath& path, std::string_view answer,
                            std::string_view hostBytes, const Overwrite& overwrite,
                            const Overwrite& writeBack);

// The reasons a replace is refused, in the user's words.
extern const Message kReadOnlyReason;
extern const Message kInUseReason;

// The reasons a file is not read: it is no file on disk, or too large.
extern const Message kNotAFileReason;
Message tooLargeReason(unsigned long long size, std::size_t maxBytes);

// The name of a new file beside the one it is to replace: "~dd" and eight
// random letters and digits, short and of one length, so that it fits in any
// folder where the file's own name fits.
std::string newFileName();

// The path as a message argument, shown quoted and cut at its front.
MessageArgument quotedPath(std::string_view name, const SystemPath& path);

// Fails with "file cannot be written": the answer cannot be written to the
// path for the reason, and the file is left as it was.
[[noreturn]] void failCannotWrite(const SystemPath& path, const Message& reason);

}  // namespace diadim
