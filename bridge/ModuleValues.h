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
    // The compact bar's Ctrl+W latch: 1 lets the shortcut act; set again 100 ms after it did.
    std::int32_t nameListShortcutLatch = 1;
    std::uint32_t nameListShortcutTime = 0;
    std::int32_t nameListShortcutTimeNoted = 0;
    // The chat channel 0..4 that plain chat lines go to.
    std::uint16_t chatChannel = 0;
    // 1 while the player's premium-currency offer waits for the host's reply.
    std::int32_t premiumPending = 0;
    // The web pages the menu bars' links open through the shell. Settings of the module; the
    // defaults are a local placeholder page. The mirror pages are two for each of two network
    // operators.
    const char* homePageAddress = "http://localhost/tolvaren/home/";
    const char* shopPageAddress = "http://localhost/tolvaren/shop/";
    const char* mirrorPageAddress1 = "http://localhost/tolvaren/mirror/dianxin1/";
    const char* mirrorPageAddress2 = "http://localhost/tolvaren/mirror/dianxin2/";
    const char* mirrorPageAddress3 = "http://localhost/tolvaren/mirror/wangtong1/";
    const char* mirrorPageAddress4 = "http://localhost/tolvaren/mirror/wangtong2/";
    // The notice page's web server, to which the page's path and query are added, and the
    // caption of the browser frame window that shows the page. Settings like the pages above.
    const char* noticeServerAddress = "http://localhost/tolvaren";
    const char* noticePageCaption = "Tolvaren Notice";
};

ModuleValues& moduleValues();

}  // namespace tolvaren
