#pragma once

#include <cstddef>

namespace diadim {

// The largest files the run reads, far above any real one: a larger file is
// refused before it is read, so that a wrong name (a disk image, a log) ends
// the run at once.
constexpr std::size_t kExchangeFileLimit = std::size_t{1024} * 1024;  // 1 MiB
constexpr std::size_t kFitTableLimit = std::size_t{4} * 1024 * 1024;  // 4 MiB

}  // namespace diadim
