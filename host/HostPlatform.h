// What the host does to the platform under it: the clock it runs frames by, the keys it holds
// down and the window it brings to the front. The soft back end follows the host through its
// test hooks; on Windows the host drives the real system.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren::host {

class HostPlatform {
public:
    // The clock starts at ticks (a real clock keeps its own time).
    static void startClock(std::uint32_t ticks);
    // One frame's time passes; on Windows the host's window messages are handled meanwhile.
    static void advanceClock(std::uint32_t milliseconds);
    static void setKey(int virtualKey, bool down);
    static void setForeground(platform::WindowHandle window);
};

}  // namespace tolvaren::host
