// The automatic potion: its thresholds, the first potion slot only and the 400 ms spacing.
#include "InputTestSupport.h"

#include "items/AutoHealth.h"

namespace tolvaren::test {
namespace {

// Checks autoHealth() by its visible effect, the useQuickSlot calls in the host log: a test fills
// quick slots and health, sets the clock, calls it and compares the log. The option flag and the
// tick of the last use sit in one shared state object, so it is replaced before and after each
// test. The log grows within a test unless it is cleared, so later expectations repeat the earlier
// calls.
class AutoHealthTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        autoHealthState() = AutoHealth{};
        autoHealthState().setOn(true);
    }
    void TearDown() override {
        autoHealthState() = AutoHealth{};
        InputFixture::TearDown();
    }
    // The maximum comes first: health(100, 70) is a deficit of 30.
    void health(std::int16_t maxHp, std::int16_t hp) {
        player().setMaxHp(maxHp);
        player().setHp(hp);
    }
};

struct ThresholdCase {
    std::uint16_t item;
    std::int16_t maxHp;
    std::int16_t hp;
    bool used;
};

TEST_F(AutoHealthTest, APotionIsUsedOnlyWhenTheDeficitExceedsItsThreshold) {
    // The deficit must exceed 30 for item 170, 60 for 171, 100 for 1320 and 150 for 173; item 172
    // and an empty slot are not used at any deficit. With 100 and -51 the deficit is 151, just
    // enough for 173.
    const ThresholdCase cases[] = {
        {170, 100, 70, false}, {170, 100, 69, true},   {171, 200, 140, false},
        {171, 200, 139, true}, {1320, 500, 400, false}, {1320, 500, 399, true},
        {173, 1000, 850, false}, {173, 1000, 849, true}, {172, 1000, 0, false},
        {0, 1000, 0, false},
        // Signed 16-bit fields: a negative current value is a large deficit.
        {173, 100, -51, true}, {170, -32768, -32768, false},
    };
    std::uint32_t t = 1000;
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " " << c.hp << "/" << c.maxHp);
        hostLog().clear();
        // Cases are a second apart, so the 400 ms spacing cannot suppress a use that the threshold
        // allows.
        t += 1000;
        at(t);
        player().setItemAt(0, c.item, 0, 5);
        health(c.maxHp, c.hp);
        autoHealth();
        EXPECT_EQ(hostLog(), c.used ? Calls{"useQuickSlot 0"} : Calls{});
    }
}

TEST_F(AutoHealthTest, OnlyTheFirstPotionOfTheQuickSlotsCounts) {
    player().setItemAt(0, 5, 0, 1);  // not a potion
    player().setItemAt(1, 173, 0, 5);
    player().setItemAt(2, 170, 0, 5);
    health(1000, 900);  // 100: enough for 170, not for 173
    autoHealth();
    EXPECT_EQ(hostLog(), Calls{});
    at(2000);
    // A deficit of 151 now exceeds the threshold of slot 1, the first slot that holds a potion.
    health(1000, 849);
    autoHealth();
    EXPECT_EQ(hostLog(), Calls{"useQuickSlot 1"});
}

TEST_F(AutoHealthTest, UsesAreMoreThan400MsApart) {
    player().setItemAt(3, 170, 0, 5);
    health(100, 10);
    at(5000);
    autoHealth();
    at(5400);
    autoHealth();
    EXPECT_EQ(hostLog(), Calls{"useQuickSlot 3"});
    at(5401);
    autoHealth();
    // The second call at the same tick must do nothing, as the first has just restarted the
    // spacing.
    autoHealth();
    EXPECT_EQ(hostLog(), (Calls{"useQuickSlot 3", "useQuickSlot 3"}));
    EXPECT_EQ(autoHealthState().lastUse(), kStartTick + 5401);
}

TEST_F(AutoHealthTest, TheSpacingSurvivesTheClockWrapping) {
    player().setItemAt(0, 170, 0, 5);
    health(100, 10);
    soft::setTickCount(0xFFFFFF00u);
    autoHealth();
    // From 0xFFFFFF00 to the wrap is 256 ms and 0x90 adds 144. The unsigned difference is exactly
    // 400, still one short.
    soft::setTickCount(0x90u);  // 400 ms later
    autoHealth();
    soft::setTickCount(0x91u);
    autoHealth();
    EXPECT_EQ(hostLog(), (Calls{"useQuickSlot 0", "useQuickSlot 0"}));
}

TEST_F(AutoHealthTest, NothingWhileTheOptionIsOffOrNoPlayerIsBound) {
    player().setItemAt(0, 170, 0, 5);
    health(100, 10);
    EXPECT_FALSE(autoHealthState().toggle());
    autoHealth();
    EXPECT_EQ(hostLog(), Calls{});
    EXPECT_TRUE(autoHealthState().toggle());
    hostBindings().clear();
    autoHealth();
    EXPECT_EQ(hostLog(), Calls{});
    hostBindings().bindGameState(records.gameState().data());
    // Item and health are still in the record, so binding it again is enough. The calls that did
    // nothing did not start the spacing either.
    autoHealth();
    EXPECT_EQ(hostLog(), Calls{"useQuickSlot 0"});
}

}  // namespace
}  // namespace tolvaren::test
