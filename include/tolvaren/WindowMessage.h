// The window message the host is dispatching, as HostContext::currentMessage() hands it over.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

// Named fields in place of the host's 32-bit record (window, message, wParam, lParam, time,
// point); wParam and lParam are pointer-sized, so the 64-bit build keeps its own layout.
struct WindowMessage {
    platform::WindowHandle window = nullptr;
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::uint32_t time = 0;
    platform::Point point;
};

}  // namespace tolvaren
