// The NPC unlock stages: a chain of bits in the selected character's extended record that some
// NPCs advance one step at a time by asking the host.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcUnlocks {
public:
    static constexpr int kFirstStage = 1;
    static constexpr int kLastStage = 10;
    static constexpr std::int16_t kLowestLevel = 50;

    // Stage 1 always, stage s of 2..9 with bit s-2, stage 10 with bit 9; none below level 50,
    // while the game state's blocking byte is set, or for a stage outside 1..10.
    std::int32_t isNpcUnlocked(std::int32_t stage) const;
    // Asks the host for the bit that opens the next stage (bit s-1 for stage s of 1..9, bit 10
    // for stage 10) unless it is already set; tests neither the level nor the blocking byte.
    void requestNpcUnlock(std::int32_t stage) const;

    // Bit k (0..15) of the unlock bits.
    static bool unlockBit(int k);
};

}  // namespace tolvaren
