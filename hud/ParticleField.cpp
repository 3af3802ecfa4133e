#include "hud/ParticleField.h"

#include <cstdlib>
#include <ctime>

#include "platform/Clock.h"
#include "platform/PlatformTypes.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
constexpr std::uint32_t kStepPeriod = 64;

// Float to screen coordinate, truncated toward zero and kept inside the 32-bit range.
std::int32_t toCoordinate(float v) {
    if (!(v > -2.0e9f)) return v != v ? 0 : -2000000000;
    if (v > 2.0e9f) return 2000000000;
    return static_cast<std::int32_t>(v);
}

std::uint32_t firstStagePeriod() {
    return static_cast<std::uint32_t>(ParticleField::nextRandom() % 10000 + 5000);
}

}  // namespace

ParticleField::ParticleField() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (Particle& p : particles) {
        spawn(p);
        p.active = 0;
    }
}

// The sequences rely on a generator of 15 bits; wider library generators are cut to that range
// so that speeds stay what the divisors were chosen for.
std::int32_t ParticleField::nextRandom() { return std::rand() & 0x7FFF; }

float ParticleField::speedFor(std::int32_t stage) {
    const float r = static_cast<float>(nextRandom());
    switch (stage) {
    case 0: return 15.0f + r * 0.004f;
    case 1: return 14.0f + r * (1.0f / 300.0f);
    case 2: return 13.0f + r * (1.0f / 350.0f);
    case 3: return 12.0f + r * 0.0025f;
    default: return 11.0f + r * (1.0f / 450.0f);
    }
}

void ParticleField::spawn(Particle& p) {
    p.stage = nextRandom() % kStages;
    p.x = static_cast<float>(nextRandom() % 800);
    p.y = 0.0f;
    p.speed = speedFor(p.stage);
    p.lastStepTick = platform::tickCount();
    p.stagePeriod = firstStagePeriod();
}

bool ParticleField::move(Particle& p, std::uint32_t frameTick, std::uint32_t frameDelta,
                         std::int32_t worldDeltaX, std::int32_t worldDeltaZ) const {
    p.x -= static_cast<float>(worldDeltaX % 800);
    p.y -= static_cast<float>(worldDeltaZ % 600);
    p.y += p.speed * static_cast<float>(frameDelta) * 0.001f;
    if (p.x < 0.0f) {
        p.x += kScreenWidth;
    } else if (p.x > kScreenWidth) {
        p.x -= kScreenWidth;
    }
    if (p.y < 0.0f) {
        p.y += kScreenHeight;
    } else if (p.y > kScreenHeight) {
        p.y -= kScreenHeight;
    }
    if (frameTick - p.lastStepTick <= p.stagePeriod) return true;
    p.lastStepTick = frameTick;
    if (p.stage < kStages - 1) {
        ++p.stage;
        p.stagePeriod = kStepPeriod;
        return true;
    }
    // The last stage ends: back to the top edge, active again only while the effect is on.
    p.active = particlesOn;
    p.stage = nextRandom() % kStages;
    p.y = 0.0f;
    p.stagePeriod = firstStagePeriod();
    return false;
}

void ParticleField::update(Renderer& renderer, const DisplaySurface* sheet,
                           std::uint32_t frameTick, std::uint32_t frameDelta,
                           std::int32_t worldDeltaX, std::int32_t worldDeltaZ) {
    const auto step = [&](Particle& p) {
        if (move(p, frameTick, frameDelta, worldDeltaX, worldDeltaZ) && particlesHidden == 0) {
            const platform::Rect cell{kCellSize * p.stage, 0, kCellSize * p.stage + kCellSize,
                                      kCellSize};
            renderer.addSprite(toCoordinate(p.x), toCoordinate(p.y), sheet, &cell);
        }
    };
    // Read once: nothing in the pass switches the effect.
    const bool spawning = particlesOn != 0;
    if (!spawning) {
        // Nothing spawns, so only active particles matter: skipped four at a time, in order.
        static_assert(kCount % 4 == 0);
        for (int i = 0; i < kCount; i += 4) {
            if ((particles[i].active | particles[i + 1].active | particles[i + 2].active |
                 particles[i + 3].active) == 0)
                continue;
            for (int k = i; k < i + 4; ++k)
                if (particles[k].active != 0) step(particles[k]);
        }
        return;
    }
    for (Particle& p : particles) {
        if (p.active != 0) {
            step(p);
        } else if (frameTick - lastSpawnTick > kSpawnInterval) {
            lastSpawnTick = frameTick;
            p.active = 1;
            spawn(p);
        }
    }
}

}  // namespace tolvaren
