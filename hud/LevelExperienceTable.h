// The experience span of every level from 0 to 110: the class panel reads it at the class level,
// the quest rewards at the quest's level and at the player's level.
#pragma once

#include <array>
#include <cstdint>

namespace tolvaren {

class LevelExperienceTable {
public:
    static constexpr int kLevelCount = 111;

    static const std::array<std::uint32_t, kLevelCount>& entries();
    // The entry of level 0..110; 0 outside, as for level 0.
    static std::uint32_t at(int level);
};

}  // namespace tolvaren
