#pragma once
// The running program file (GetModuleFileNameW for the process's own module).

#include <cstddef>

namespace platform {

// Writes the full device path of the program file into `buffer`, cut to
// `capacity` - 1 units and terminated; returns the number of units written.
std::size_t GetModuleFileName(char16_t* buffer, std::size_t capacity);

}  // namespace platform
