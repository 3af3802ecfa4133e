// One falling particle of the HUD's particle effect.
#pragma once

#include <cstdint>

namespace tolvaren {

struct Particle {
    // The particle moves and is drawn.
    std::int32_t active = 0;
    // 0..4: the sprite cell and, at spawn, the speed.
    std::int32_t stage = 0;
    // Screen position of the sprite's top-left corner.
    float x = 0.0f;
    float y = 0.0f;
    // Pixels per second.
    float speed = 0.0f;
    // When the stage last changed or the particle was spawned.
    std::uint32_t lastStepTick = 0;
    // How long the current stage lasts, in ms.
    std::uint32_t stagePeriod = 0;
};

}  // namespace tolvaren
