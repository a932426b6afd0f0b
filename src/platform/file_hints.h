#pragma once

#include "base/message.h"
#include "platform/file_system.h"
#include "platform/system_path.h"

namespace diadim {

// What to do next when a file of the run cannot be read, by the file's role
// and how the call ended: a missing exchange file says how the host must start
// diadim, a missing fit table where it was looked for and where the tables
// that come with diadim are; any other, the kind's own.
Message readFailureHint(const SystemPath& path, FileRole role, CallOutcome outcome);

// What to do next when the answer cannot be written, by how the call ended: a
// read-only file, a file another program holds and a file that is gone have
// their own; any other, a full disk among them, the kind's.
Message writeFailureHint(CallOutcome outcome);

}  // namespace diadim
