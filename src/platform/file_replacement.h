#pragma once

// The order of the steps of reading a file and of replacing one, written once
// over the system's calls (file_system.h): readWholeFile and replaceFile are
// these with the system's own calls; tests give calls of their own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/message.h"
#include "platform/file_system.h"
#include "platform/system_path.h"

namespace diadim {

// The file as failure messages name it: the file "…", in Japanese by its role.
Message fileNamed(const SystemPath& path, FileRole role);

FileContent readWholeFileWith(const FileSystem& system, const SystemPath& path,
                              std::size_t maxBytes, FileRole role);

void replaceFileWith(const FileSystem& system, const SystemPath& path, std::string_view bytes,
                     std::optional<std::string_view> hostBytes, const FileAsRead& asRead = {});

// The answer followed by empty lines up to length bytes, for the write into
// the file itself: CR LF pairs and, for an odd gap, a last lone LF.
std::string paddedWithEmptyLines(std::string_view answer, unsigned long long length);

// Whether the name is one that newFileName gives.
bool isNewFileName(const SystemString& name);

}  // namespace diadim
