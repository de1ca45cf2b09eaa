#pragma once
#include <cstdint>

namespace platform {

// The operating system's id of this process.
std::int32_t currentProcessId();

} // namespace platform
