/*
 * Reads one probed window's numbers as a state, keeping nothing between calls. While a closing
 * slide runs, openState is still kOpen, so isOpen, isClosed and staysOpen are all false for that
 * window.
 */
#include "host/WindowCheck.h"

#include <cstdint>
#include <cstdio>

namespace tolvaren::host {

bool WindowCheck::isOpen(const WindowProbeWindow& w) {
    return w.openState == kOpen && w.visible != 0 && w.sliding == 0;
}

bool WindowCheck::isClosed(const WindowProbeWindow& w) { return w.openState != kOpen && w.visible == 0; }

bool WindowCheck::staysOpen(const WindowProbeWindow& w) {
    return w.openState == kOpen && !(w.sliding != 0 && w.opening == 0);
}

std::string WindowCheck::unsettled(const WindowProbeWindow& w, int screenWidth, int screenHeight) {
    // A window without a picture is never shown, whatever its state.
    if (w.width <= 0 || w.height <= 0) return {};
    if (w.sliding != 0) return "still slides";
    // A hidden closed window counts as settled here, before its drag flag and place are looked at.
    if (w.openState != kOpen) return w.visible != 0 ? "is closed but shown" : std::string();
    if (w.dragging != 0) return "is held for a drag with no press on it";
    if (w.x != w.shownX || w.y != w.shownY) return "stands off its place";
    // Summed in 64 bits because x + width can pass the 32-bit range. The edge is exclusive: x =
    // -250 with width 250 gives right = 0 and is off the screen, while x = -249 leaves one column
    // and passes.
    const std::int64_t right = static_cast<std::int64_t>(w.x) + w.width;
    const std::int64_t bottom = static_cast<std::int64_t>(w.y) + w.height;
    if (right <= 0 || bottom <= 0 || w.x >= screenWidth || w.y >= screenHeight) return "lies off the screen";
    return {};
}

std::string WindowCheck::hexId(std::uint32_t id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", id);
    return buf;
}

std::string WindowCheck::describe(const WindowProbeWindow& w) {
    // snprintf cuts a longer line at 199 characters.
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "%s at (%d, %d) %dx%d, place (%d, %d), open %d visible %d sliding %d opening %d dragging %d front %d",
                  hexId(w.id).c_str(), w.x, w.y, w.width, w.height, w.shownX, w.shownY, w.openState, w.visible,
                  w.sliding, w.opening, w.dragging, w.frontRequest);
    return buf;
}

}  // namespace tolvaren::host
