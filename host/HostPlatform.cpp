#include "host/HostPlatform.h"

#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"

namespace tolvaren::host {

void HostPlatform::startClock(std::uint32_t ticks) {
    platform::soft::setFakeClock(true);
    platform::soft::setTickCount(ticks);
}

void HostPlatform::advanceClock(std::uint32_t milliseconds) { platform::soft::advanceTicks(milliseconds); }

void HostPlatform::setKey(int virtualKey, bool down) { platform::soft::setKeyDown(virtualKey, down); }

void HostPlatform::setForeground(platform::WindowHandle window) {
    platform::soft::setForegroundWindow(window);
}

}  // namespace tolvaren::host
