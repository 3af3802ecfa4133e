// The HUD's falling particles: a fixed pool of 500 that spawn at the top edge one per 500 ms
// while the effect is on, fall at their own speed, drift against the player's movement and
// play a short animation before they fall again.
#pragma once

#include <cstdint>

#include "hud/Particle.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;

class ParticleField {
public:
    static constexpr int kCount = 500;
    static constexpr std::uint32_t kSpawnInterval = 500;
    static constexpr int kStages = 5;
    static constexpr int kCellSize = 9;

    // Seeds the shared generator from the time, then builds the pool (nothing active).
    ParticleField();

    // Moves every particle by this frame's time and the player's movement, spawns at most one
    // and queues the visible ones from sheet (null draws nothing).
    void update(Renderer& renderer, const DisplaySurface* sheet, std::uint32_t frameTick,
                std::uint32_t frameDelta, std::int32_t worldDeltaX, std::int32_t worldDeltaZ);

    // Fall speed in pixels per second for a stage, from one draw of the generator.
    static float speedFor(std::int32_t stage);
    // The generator's next value in 0..32767.
    static std::int32_t nextRandom();

    std::int32_t particlesOn = 0;
    std::int32_t particlesHidden = 0;
    std::uint32_t lastSpawnTick = 0;
    Particle particles[kCount];

private:
    // A fresh particle at the top edge: stage, x, speed, step time and period.
    static void spawn(Particle& p);
    // x and y advanced, wrapped, then the stage stepped; false when it restarted this frame.
    bool move(Particle& p, std::uint32_t frameTick, std::uint32_t frameDelta,
              std::int32_t worldDeltaX, std::int32_t worldDeltaZ) const;
};

}  // namespace tolvaren
