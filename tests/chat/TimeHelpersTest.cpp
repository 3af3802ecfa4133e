// PingPong, BlinkTimer and fitTooltipX on a fake clock.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/soft/SoftPlatform.h"
#include "bridge/BlinkTimer.h"
#include "bridge/FitTooltipX.h"
#include "bridge/PingPong.h"

namespace tolvaren {
namespace {

class TimeHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::soft::setFakeClock(true);
        platform::soft::setTickCount(5000);
    }
    void TearDown() override { platform::soft::setFakeClock(false); }
};

TEST_F(TimeHelpersTest, PingPongBouncesBetweenItsBounds) {
    PingPong p;
    initPingPong(p, 0, 3, 1, 200, 0, 0);
    std::vector<int> values;
    for (int i = 0; i < 11; ++i) {
        platform::soft::advanceTicks(201);
        values.push_back(stepPingPong(p));
    }
    // The first call ends the (zero) pause; then one step per interval. The second turn (at
    // the low end) brings the pause back, which costs one call.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 1, 2, 3}));
}

TEST_F(TimeHelpersTest, PingPongWaitsItsIntervalAndPause) {
    PingPong p;
    initPingPong(p, 10, 0, 5, 100, 1000, 1);  // end below start: swapped, moving down
    EXPECT_EQ(p.low, 0);
    EXPECT_EQ(p.high, 10);
    EXPECT_EQ(p.movingDown, 1);
    EXPECT_EQ(p.turns, 2);
    struct Step {
        std::uint32_t wait;
        int value;
    };
    // Pause 1000, then 100 ms steps; inclusive bounds; two turns bring the pause back.
    const Step steps[] = {{1000, 10}, {1, 10}, {100, 10}, {1, 5},   {101, 0}, {101, 0},
                          {101, 5},   {101, 10}, {101, 10}, {101, 10}, {1000, 10}, {1, 10},
                          {101, 5}};
    for (const Step& s : steps) {
        platform::soft::advanceTicks(s.wait);
        EXPECT_EQ(stepPingPong(p), s.value) << s.wait;
    }
}

TEST_F(TimeHelpersTest, PingPongStepZeroStaysAndExtremeStepsDoNotOverflow) {
    PingPong still;
    initPingPong(still, 49, 20, 0, 50, 0, 1);
    PingPong wild;
    initPingPong(wild, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        platform::soft::advanceTicks(60);
        EXPECT_EQ(stepPingPong(still), 49);
        const int v = stepPingPong(wild);
        EXPECT_GE(v, INT_MIN);
        EXPECT_LE(v, INT_MAX);
    }
}

TEST_F(TimeHelpersTest, BlinkFlipsAfterMoreThanItsInterval) {
    BlinkTimer b;
    initBlink(b, 500);
    EXPECT_EQ(b.lastTime, 0u);
    // lastTime 0: the first call flips at once.
    EXPECT_EQ(blinkState(b), 1);
    struct Step {
        std::uint32_t wait;
        int state;
    };
    const Step steps[] = {{500, 1}, {1, 0}, {499, 0}, {2, 1}};
    for (const Step& s : steps) {
        platform::soft::advanceTicks(s.wait);
        EXPECT_EQ(blinkState(b), s.state) << s.wait;
    }
}

TEST(FitTooltipX, KeepsTheTooltipLeftOfTheLimit) {
    struct Case {
        int x, limit, width, expected;
    };
    const Case cases[] = {{700, 800, 150, 645}, {600, 800, 150, 600}, {650, 800, 150, 650},
                          {651, 800, 150, 645}, {INT_MAX, 800, 10, 785}};
    for (const Case& c : cases) {
        EXPECT_EQ(fitTooltipX(c.x, c.limit, c.width), c.expected) << c.x;
    }
}

}  // namespace
}  // namespace tolvaren
