#pragma once

#include <cstdint>

namespace tolvaren::platform {

// GetTickCount: milliseconds, wrapping at 2^32.
std::uint32_t tickCount();

}  // namespace tolvaren::platform
