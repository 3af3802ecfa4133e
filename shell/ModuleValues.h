// Module-wide values of the life cycle.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

class ModuleValues {
public:
    // The module's own instance handle, kept at load; reaches its string resources.
    platform::ModuleHandle moduleInstance = nullptr;
    // The host's main window, stored at the end of init (key polling's foreground test).
    platform::WindowHandle gameWindow = nullptr;
    // 1: item icon overlays from the sprite; 0: as alpha boxes ("config.cfg").
    std::int32_t iconOverlayFlag = 0;
    // Bit 0 asks for the HUD particles on, bit 1 off, bit 2: the location hides them.
    std::uint32_t particleRequests = 0;
    // Set by a menu bar that closes for a swap.
    std::int32_t pendingCompactBar = 0;
    std::int32_t pendingMainBar = 0;
    // The chat channel 0..4 that plain chat lines go to.
    std::uint16_t chatChannel = 0;
};

ModuleValues& moduleValues();

}  // namespace tolvaren
