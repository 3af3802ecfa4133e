// What a window's state means to a player, read through the test build's window probe: open
// and at rest, closed, or left between the two.
#pragma once

#include <string>

#include "host/WindowProbe.h"

namespace tolvaren::host {

class WindowCheck {
public:
    static constexpr std::int32_t kOpen = 5;

    // Open, shown and not sliding.
    static bool isOpen(const WindowProbeWindow& w);
    // Neither open nor shown.
    static bool isClosed(const WindowProbeWindow& w);
    // Open and not on its way out (a closing slide keeps the open state until it ends).
    static bool staysOpen(const WindowProbeWindow& w);
    // Empty when the window is at rest where a player can reach it, else what is wrong: it
    // slides, stands off its place, follows the mouse, or lies wholly off the screen.
    static std::string unsettled(const WindowProbeWindow& w, int screenWidth, int screenHeight);
    // "0xfff20000 at (543, 43) 250x400 open 5 visible 1 sliding 0 ..." for messages.
    static std::string describe(const WindowProbeWindow& w);
    static std::string hexId(std::uint32_t id);
};

}  // namespace tolvaren::host
