#pragma once

#include <string>

namespace diadim::e2e {

// The text as the system reads bytes that a program hands it: in its ANSI code
// page, which is what a host that starts the filter with code page bytes gets.
std::wstring wide(const std::string& bytes);

}  // namespace diadim::e2e
