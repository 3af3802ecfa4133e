// One of the HUD's eight timed status icons, started and stopped by the host.
#pragma once

#include <cstdint>

namespace tolvaren {

struct TimedStatusIcon {
    std::int32_t active = 0;
    // Message number of its name.
    std::uint32_t nameText = 0;
    // 1..8: the cell of the icon sheet.
    std::int32_t icon = 0;
    std::uint32_t startTick = 0;
    std::int32_t minutes = 0;
    std::int32_t spare = 0;
    // Whether the icon was drawn in the last frame of its final 30 seconds.
    std::int32_t blinkShown = 0;
};

}  // namespace tolvaren
