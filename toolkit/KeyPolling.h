// The keyboard of the frame: the polled keys into the input state's masks, while the game's
// main window is in front.
#pragma once

#include <cstdint>
#include <span>

namespace tolvaren {

// One polled key: its mask (0 for mask 1, 1 for mask 2), its bit and its virtual-key code.
struct PolledKey {
    int mask;
    std::uint32_t bit;
    int virtualKey;
};

inline constexpr int kPolledKeyCount = 41;

// The keys in mask order.
std::span<const PolledKey, kPolledKeyCount> polledKeys();

// keysHeld, keysPressed and the Enter-alone latch of this frame.
void pollKeys();

// The asynchronous state of the key while the game window is in front, otherwise 0.
std::int16_t isGameKeyDown(int virtualKey);

}  // namespace tolvaren
