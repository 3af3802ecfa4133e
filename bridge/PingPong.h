// A value that moves back and forth between two bounds, one step per interval, resting for a
// pause at the start and after every two turns.
#pragma once

#include <cstdint>

namespace tolvaren {

struct PingPong {
    std::uint8_t movingDown = 0;
    std::int32_t value = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::int32_t step = 0;
    std::uint32_t lastTime = 0;
    std::uint32_t interval = 0;
    std::uint32_t pause = 0;
    std::int32_t inclusive = 0;
    std::uint8_t turns = 0;
};

// An end below the start swaps the bounds and starts moving down.
void initPingPong(PingPong& record, std::int32_t start, std::int32_t end, std::int32_t step,
                  std::uint32_t interval, std::uint32_t pause, std::int32_t inclusive);
// The current value, advanced once its interval has passed.
std::int32_t stepPingPong(PingPong& record);

}  // namespace tolvaren
