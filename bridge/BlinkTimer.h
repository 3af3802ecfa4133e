// A state that flips between 0 and 1 once per interval.
#pragma once

#include <cstdint>

namespace tolvaren {

struct BlinkTimer {
    std::uint8_t state = 0;
    std::uint32_t lastTime = 0;
    std::uint32_t interval = 0;
};

void initBlink(BlinkTimer& record, std::uint32_t interval);
// Flips the state when more than the interval has passed since the last flip; returns it.
std::uint8_t blinkState(BlinkTimer& record);

}  // namespace tolvaren
