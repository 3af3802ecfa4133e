// The falling particles: the pool as built, spawning, falling, wrapping, drifting against the
// player's movement, the stage cycle, and the host's switch and the places that hide them.
#include <algorithm>
#include <cstdlib>

#include "hud/ParticleField.h"
#include "tests/hud/HudTestSupport.h"
#include "bridge/ModuleValues.h"

namespace tolvaren::test {
namespace {

// Exercises ParticleField twice over: directly, with hand-written particle state and a fake tick
// clock, and then through the overlay of a started module. The direct tests call update with a
// tick, an elapsed time and the player's movement and read the pool back. The HUD tests run frames
// instead and compare the pool with the sprites in the draw list of one overlay pass. The fake
// clock is shared by the whole process, so a direct test that turns it on turns it off again
// before it ends.
int activeCount(const ParticleField& field) {
    int n = 0;
    for (const Particle& p : field.particles) n += p.active != 0 ? 1 : 0;
    return n;
}

// The clock is set before the field is constructed, because the constructor takes each particle's
// lastStepTick from it, here 5000.
TEST(ParticleFieldTest, PoolIsBuiltInactiveWithinItsRanges) {
    soft::setFakeClock(true);
    soft::setTickCount(5000);
    ParticleField field;
    const float minSpeed[5] = {15.0f, 14.0f, 13.0f, 12.0f, 11.0f};
    // The top speed is the base plus the largest random draw, 32767, times the stage's scale:
    // stage 0 reaches 15 + 131.07 = 146.07, stage 4 only 11 + 72.82 = 83.82.
    const float maxSpeed[5] = {15.0f + 32767 * 0.004f, 14.0f + 32767 / 300.0f, 13.0f + 32767 / 350.0f,
                               12.0f + 32767 * 0.0025f, 11.0f + 32767 / 450.0f};
    bool sawStage[5] = {};
    for (const Particle& p : field.particles) {
        EXPECT_EQ(p.active, 0);
        // These two are assertions, not expectations: the stage indexes the five-element arrays
        // below, so a bad one has to end the test here.
        ASSERT_GE(p.stage, 0);
        ASSERT_LE(p.stage, 4);
        sawStage[p.stage] = true;
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LT(p.x, 800.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_GE(p.speed, minSpeed[p.stage]);
        // The slack of 0.01 absorbs float rounding when the largest draw comes up.
        EXPECT_LE(p.speed, maxSpeed[p.stage] + 0.01f);
        EXPECT_GE(p.stagePeriod, 5000u);
        EXPECT_LT(p.stagePeriod, 15000u);
        EXPECT_EQ(p.lastStepTick, 5000u);
    }
    for (bool s : sawStage) EXPECT_TRUE(s);
    soft::setFakeClock(false);
}

TEST(ParticleFieldTest, SameSeedGivesTheSameSequence) {
    // Both helpers draw from std::rand, so reseeding must bring back the same values, provided
    // they are called in the same order.
    std::srand(7);
    const float a = ParticleField::speedFor(2);
    const std::int32_t b = ParticleField::nextRandom();
    std::srand(7);
    EXPECT_EQ(ParticleField::speedFor(2), a);
    EXPECT_EQ(ParticleField::nextRandom(), b);
    for (int i = 0; i < 1000; ++i) {
        // RAND_MAX differs between platforms and may be far above 32767, so the range is checked
        // on the drawn values themselves.
        const std::int32_t r = ParticleField::nextRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

// Leaves a single live particle, number 0, with known values, so that each test can work out its
// position and stage by hand. The field is a member and is constructed before SetUp fakes the
// clock, so the ticks that matter here are written explicitly.
class ParticleFieldMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(1000);
        field.particlesOn = 1;
        Particle& p = field.particles[0];
        p.active = 1;
        p.stage = 0;
        p.speed = 100.0f;
        p.lastStepTick = 1000;
        p.stagePeriod = 10000;
        for (int i = 1; i < ParticleField::kCount; ++i) field.particles[i].active = 0;
        field.lastSpawnTick = 1000;  // nothing spawns in the next 500 ms
    }
    void TearDown() override { soft::setFakeClock(false); }
    // The renderer only collects here: no image bank is loaded, so nothing is queued.
    void step(std::uint32_t tick, std::uint32_t delta, std::int32_t dx, std::int32_t dz) {
        Renderer renderer(nullptr);
        // The tick and the elapsed time are independent arguments and need not agree: a test may
        // jump the tick by 10000 and still pass 16 ms.
        field.update(renderer, nullptr, tick, delta, dx, dz);
    }
    Particle& p() { return field.particles[0]; }
    ParticleField field;
};

TEST_F(ParticleFieldMoveTest, FallsAtItsSpeedAndWrapsAtTheEdges) {
    p().x = 795.0f;
    p().y = 590.0f;
    // Speed is in pixels per second: 100 for 100 ms adds 10, so 590 becomes 600. Only a value
    // beyond the edge wraps.
    step(1100, 100, 0, 0);
    EXPECT_FLOAT_EQ(p().y, 600.0f);  // exactly on the edge stays
    // Movement is subtracted from the position, so -10 pushes x from 795 to 805, which wraps by
    // 800 to 5.
    step(1200, 100, -10, 0);
    EXPECT_FLOAT_EQ(p().y, 10.0f);   // 610 comes back at the top in the same frame
    EXPECT_FLOAT_EQ(p().x, 5.0f);    // 805 comes back at the left
}

TEST_F(ParticleFieldMoveTest, PlayerMovementShiftsByTheRemainder) {
    p().x = 400.0f;
    p().y = 300.0f;
    p().speed = 0.0f;
    // Movement is reduced by the screen size before it is subtracted: 700 % 600 leaves 100, so y
    // goes from 300 to 200.
    step(1016, 16, 100, 700);
    EXPECT_FLOAT_EQ(p().x, 300.0f);
    EXPECT_FLOAT_EQ(p().y, 200.0f);
    // The remainder keeps its sign: -1700 % 800 and -1300 % 600 are both -100, which moves the
    // particle back to where it started.
    step(1032, 16, -1700, -1300);
    EXPECT_FLOAT_EQ(p().x, 400.0f);
    EXPECT_FLOAT_EQ(p().y, 300.0f);
}

TEST_F(ParticleFieldMoveTest, StagesStepAt64MsThenTheParticleRestarts) {
    p().speed = 0.0f;
    p().y = 50.0f;
    step(11000, 16, 0, 0);  // 10000 is not more than the period
    EXPECT_EQ(p().stage, 0);
    step(11001, 1, 0, 0);
    EXPECT_EQ(p().stage, 1);
    EXPECT_EQ(p().stagePeriod, 64u);
    std::uint32_t t = 11001;
    for (int s = 2; s <= 4; ++s) {
        // 65 ms is the shortest step beyond the period of 64, so each pass advances exactly one
        // stage, at ticks 11066, 11131 and 11196.
        t += 65;
        step(t, 65, 0, 0);
        EXPECT_EQ(p().stage, s);
    }
    // The switch is turned off just before the last stage runs out, since it decides at that
    // moment whether the particle goes round again.
    field.particlesOn = 0;
    t += 65;
    step(t, 65, 0, 0);
    EXPECT_EQ(p().active, 0);  // switched off: it stays in the pool
    EXPECT_EQ(p().y, 0.0f);
    // The restart gives the particle a new long period and the current tick even though it stays
    // inactive.
    EXPECT_GE(p().stagePeriod, 5000u);
    EXPECT_EQ(p().lastStepTick, t);
}

TEST_F(ParticleFieldMoveTest, OneSpawnPerHalfSecondOnlyWhileOn) {
    p().active = 0;
    // The last spawn was at 1000. 500 ms later is not enough and 501 is; the next spawn then
    // counts from 1501, so 1900 is too early and 2002 is late enough.
    step(1500, 16, 0, 0);
    EXPECT_EQ(activeCount(field), 0);
    step(1501, 1, 0, 0);
    EXPECT_EQ(activeCount(field), 1);
    step(1900, 399, 0, 0);
    EXPECT_EQ(activeCount(field), 1);
    step(2002, 102, 0, 0);
    EXPECT_EQ(activeCount(field), 2);
    field.particlesOn = 0;
    step(4000, 16, 0, 0);
    EXPECT_EQ(activeCount(field), 2);
}

// With the effect off nothing spawns and the active particles carry on exactly as they would
// with it on: the same moves, stage steps and draws of the generator, in the same order; only a
// particle that ends its cycle stays inactive.
TEST(ParticleFieldTest, WithTheEffectOffActiveParticlesMoveAsTheyDoWithItOn) {
    soft::setFakeClock(true);
    soft::setTickCount(1000);
    ParticleField on, off;
    on.particlesOn = 1;
    off.particlesOn = 0;
    // The indices modulo 5 give stages 0, 3, 4, 0, 0, 1, 2 and 4, so every stage occurs at the
    // start.
    const int actives[] = {0, 3, 4, 5, 250, 251, 497, 499};
    for (ParticleField* f : {&on, &off}) {
        for (Particle& p : f->particles) p.active = 0;
        for (int i : actives) {
            Particle& p = f->particles[i];
            p.active = 1;
            p.stage = i % 5;
            p.x = static_cast<float>(3 * i % 800);
            p.y = static_cast<float>(i % 600);
            p.speed = 20.0f + static_cast<float>(i % 7);
            p.lastStepTick = 1000;
            // Periods are 64, 104 or 144 ms. Particles 4 and 499 start in the last stage with 104,
            // so their cycles end at tick 1112, the first step more than 104 ms after 1000.
            p.stagePeriod = 64u + static_cast<std::uint32_t>(i % 3) * 40u;
        }
        f->lastSpawnTick = 1000;  // no spawn within the next 500 ms
    }
    Renderer renderer(nullptr);
    // Counts the cycles that ended, so that the test cannot pass without having reached the one
    // case where the two fields differ.
    int restarted = 0;
    for (std::uint32_t tick = 1016; tick < 1480; tick += 16) {
        std::srand(tick);
        on.update(renderer, nullptr, tick, 16, 3, -2);
        // One more draw after the update shows where the generator stands: had one field drawn
        // more numbers than the other, the next value would differ.
        const int afterOn = std::rand();
        std::srand(tick);
        off.update(renderer, nullptr, tick, 16, 3, -2);
        ASSERT_EQ(std::rand(), afterOn) << "the generator was drawn as often, at " << tick;
        // The whole pool is compared, inactive particles included, and exactly, since the same
        // operations on the same values give identical floats.
        for (int i = 0; i < ParticleField::kCount; ++i) {
            const Particle& a = on.particles[i];
            const Particle& b = off.particles[i];
            ASSERT_EQ(a.x, b.x) << i;
            ASSERT_EQ(a.y, b.y) << i;
            ASSERT_EQ(a.stage, b.stage) << i;
            ASSERT_EQ(a.stagePeriod, b.stagePeriod) << i;
            ASSERT_EQ(a.lastStepTick, b.lastStepTick) << i;
            if (a.active != b.active) {
                ASSERT_EQ(b.active, 0) << i;
                // Once ended, the two differ: carry the one that goes on alike from here.
                on.particles[i].active = 0;
                ++restarted;
            }
        }
    }
    EXPECT_GT(restarted, 0) << "a cycle ends within the steps";
    EXPECT_LT(activeCount(off), static_cast<int>(sizeof actives / sizeof actives[0]));
    soft::setFakeClock(false);
}

class HudParticleTest : public HudTest {
protected:
    void switchOn(bool on) {
        particleSwitch = on ? 1 : 0;
        mi.bindParticleSwitch(&particleSwitch);
    }
    // The module is given the address of this value, so it lives in the fixture, where it outlasts
    // the call that binds it.
    std::int32_t particleSwitch = 0;
};

TEST_F(HudParticleTest, HostSwitchSpawnsOnePerHalfSecondAndEachIsQueued) {
    // No switch is bound yet, so nothing may spawn. The time that passes also makes the very first
    // frame after switching on due for a spawn.
    frames(40);
    EXPECT_EQ(activeCount(hud->particleField()), 0);
    switchOn(true);
    frames(1, 16);
    EXPECT_EQ(activeCount(hud->particleField()), 1);
    frames(31, 16);  // 496 ms more
    EXPECT_EQ(activeCount(hud->particleField()), 1);
    // This brings the time since the first spawn to 512 ms, the first multiple of 16 above 500.
    frames(1, 16);
    EXPECT_EQ(activeCount(hud->particleField()), 2);
    const auto list = pass();
    EXPECT_EQ(spritesOf(list, HudOverlay::kParticleSheet).size(), 2u);
    // A 9 x 9 cell each, less what the screen's right and bottom edges cut off (a particle
    // starts anywhere on the screen).
    for (const DrawEntry& e : spritesOf(list, HudOverlay::kParticleSheet)) {
        // A particle at x 795, for example, keeps only 5 of its 9 columns.
        EXPECT_EQ(e.sourceRect.right - e.sourceRect.left, std::min(9, 800 - e.x)) << e.x;
        EXPECT_EQ(e.sourceRect.bottom, std::min(9, 600 - e.y)) << e.y;
    }
}

TEST_F(HudParticleTest, PlayerMoveOfOneFrameShiftsEveryParticle) {
    switchOn(true);
    frames(70);
    const ParticleField& field = hud->particleField();
    ASSERT_GE(activeCount(field), 2);
    // Frozen in time, so that only the movement counts.
    hud->setParticlesOn(0);
    // Positions are copied because field refers to the live pool, which the pass changes in place.
    float before[ParticleField::kCount];
    for (int i = 0; i < ParticleField::kCount; ++i) before[i] = field.particles[i].x;
    float beforeY[ParticleField::kCount];
    for (int i = 0; i < ParticleField::kCount; ++i) beforeY[i] = field.particles[i].y;
    player().setWorldX(100);
    player().setWorldZ(700);
    // With no time passing the fall adds nothing, which leaves a shift of 100 on both axes, as 700
    // % 600 is 100.
    pass(0);
    for (int i = 0; i < ParticleField::kCount; ++i) {
        const Particle& p = field.particles[i];
        if (p.active == 0) continue;
        float x = before[i] - 100.0f;
        // The same wrap as in the field: a particle at x 40 goes to -60 and comes back at 740.
        if (x < 0.0f) x += 800.0f;
        float y = beforeY[i] - 100.0f;
        if (y < 0.0f) y += 600.0f;
        EXPECT_FLOAT_EQ(p.x, x);
        EXPECT_FLOAT_EQ(p.y, y);
    }
}

TEST_F(HudParticleTest, HiddenPlacesKeepThemMovingButQueueNothing) {
    switchOn(true);
    frames(70);
    player().setWorldX(60309);
    player().setWorldZ(91990);
    // The place is looked at during a frame, so the new position needs one before the flag can be
    // read.
    frames(1);
    const float y = hud->particleField().particles[0].y;
    EXPECT_EQ(hud->particleField().particlesHidden, 1);
    const auto list = pass(100);
    EXPECT_TRUE(spritesOf(list, HudOverlay::kParticleSheet).empty());
    // Even the slowest speed, 11 pixels per second, moves a particle by more than a pixel in 100
    // ms.
    EXPECT_NE(hud->particleField().particles[0].y, y);
    player().setWorldX(0);
    player().setWorldZ(40000);
    frames(1);
    EXPECT_EQ(hud->particleField().particlesHidden, 0);
    // This request bit hides the particles at a position that would otherwise show them.
    moduleValues().particleRequests |= 4u;
    frames(1);
    EXPECT_EQ(hud->particleField().particlesHidden, 1);
    // The bit is taken back so that it does not linger in the module's shared values.
    moduleValues().particleRequests &= ~4u;
}

TEST(HudParticleAreaTest, AreaBounds) {
    // Cases sit in pairs on either side of a limit. The right limit of the large area depends on
    // z: the last hidden x is 24446 at z 65000, 22280 at 70000 and 11400 at 90000.
    struct Case {
        std::int32_t x, z;
        bool hidden;
    } cases[] = {
        {60309, 91990, true}, {61160, 92572, true}, {61161, 92000, false}, {0, 40000, false},
        {1, 40000, true},     {63999, 32001, true}, {64000, 40000, false}, {1, 32000, false},
        {24446, 65000, true}, {24447, 65000, false}, {22280, 70000, true}, {22281, 70000, false},
        {11400, 90000, true}, {11401, 90000, false}, {5000, 96000, false}, {-5, 40000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HudOverlay::locationHidesParticles(c.x, c.z), c.hidden) << c.x << " " << c.z;
    }
}

}  // namespace
}  // namespace tolvaren::test
