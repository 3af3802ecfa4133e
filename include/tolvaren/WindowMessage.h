// The window message the host is dispatching, as HostContext::currentMessage writes it.
#pragma once

#include <cstddef>
#include <cstdint>

// Installed in a folder beside this file, where it is found first.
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

#if defined(_WIN32) && !defined(_WIN64)
// The host's own 28-byte record.
static_assert(sizeof(WindowMessage) == 28);
static_assert(offsetof(WindowMessage, message) == 4);
static_assert(offsetof(WindowMessage, wParam) == 8);
static_assert(offsetof(WindowMessage, lParam) == 12);
static_assert(offsetof(WindowMessage, time) == 16);
static_assert(offsetof(WindowMessage, point) == 20);
#endif

}  // namespace tolvaren
