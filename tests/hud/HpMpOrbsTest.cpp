// The HP and MP orbs: the filling's share from the player's record, the numbers, the style
// flag's sheet and the tooltips.
#include "hud/HpMpOrbs.h"
#include "shell/WindowRegistry.h"
#include "tests/hud/HudTestSupport.h"

namespace tolvaren::test {
namespace {

// The filling is 64 rows high, and the result is how many stay empty. One third left is 42.67 rows
// and must give 42, while 99 of 100 is 0.64 and must give 1, so neither plain truncation nor plain
// rounding meets the whole table. A maximum of 0 counts as empty and must not be divided by.
TEST(HpMpOrbsRowsTest, EmptyRowsFromTheShareLeft) {
    const struct {
        std::uint16_t value, maximum;
        std::int32_t rows;
    } cases[] = {{50, 100, 32}, {0, 100, 64}, {100, 100, 0}, {1, 3, 42}, {0, 0, 64},
                 {99, 100, 1}, {1, 100, 63}, {65535, 65535, 0}, {0, 65535, 64}};
    for (const auto& c : cases) {
        EXPECT_EQ(HpMpOrbs::emptyRows(c.value, c.maximum), c.rows) << c.value << "/" << c.maximum;
    }
}

class HpMpOrbsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        orbs = mi.windows().hpMpOrbs;
        ASSERT_NE(orbs, nullptr);
        // The orbs need these frames to be in place; the tests use fixed screen heights, which
        // hold only with the window at y 0.
        frames(25);
        ASSERT_EQ(orbs->visible(), 1);
        ASSERT_EQ(orbs->y(), 0);
    }
    // The windows' pass, where the orbs draw (the fixture's own pass is the overlay's).
    std::vector<DrawEntry> windowPass() { return ModuleFixture::pass(); }
    // Counts by place as well as text, since a short number such as "1" may also be drawn
    // elsewhere in the same pass.
    static int textsAt(const std::vector<DrawEntry>& list, const std::string& text, int x, int y) {
        int n = 0;
        for (const DrawEntry& e : textsOf(list, text)) n += e.x == x && e.y == y ? 1 : 0;
        return n;
    }
    HpMpOrbs* orbs = nullptr;
};

// HP 50 of 100 leaves 32 rows empty, so its sprite starts at source row 32 and is drawn 32 lower,
// at 32 + 21. MP 1 of 3 leaves 42, drawn at 42 + 21.
TEST_F(HpMpOrbsTest, FillingsAndNumbersFollowTheRecord) {
    player().setMaxHp(100);
    player().setHp(50);
    player().setMaxMp(3);
    player().setMp(1);
    const auto list = windowPass();
    const auto fillings = spritesOf(list, HpMpOrbs::kFillingSheet);
    ASSERT_EQ(fillings.size(), 2u);
    const int x = orbs->x();
    EXPECT_EQ(fillings[0].x, x + 38);
    EXPECT_EQ(fillings[0].y, 32 + 21);
    EXPECT_EQ(fillings[0].sourceRect.top, 32);
    EXPECT_EQ(fillings[0].sourceRect.left, 0);
    EXPECT_EQ(fillings[1].x, x + 22);
    EXPECT_EQ(fillings[1].y, 42 + 21);
    EXPECT_EQ(fillings[1].sourceRect.left, 46);
    EXPECT_EQ(fillings[1].sourceRect.right, 92);
    EXPECT_EQ(spritesOf(list, HpMpOrbs::kCoverImage).size(), 2u);
    ASSERT_EQ(textsOf(list, "50").size(), 1u);
    EXPECT_EQ(textsOf(list, "50")[0].x, x + 65);
    EXPECT_EQ(textsOf(list, "50")[0].mainColour, 0x48D8F8u);
    EXPECT_EQ(textsAt(list, "1", x + 42, 65), 1);
}

// HP 120 of 100 is cut to 100. With a maximum of 0, MP 30 becomes 0 and all 64 rows are empty, so
// no MP sprite is drawn.
TEST_F(HpMpOrbsTest, ValuesAboveTheMaximumShowFullAndEmptyOrbsDrawNoFilling) {
    player().setMaxHp(100);
    player().setHp(120);
    player().setMaxMp(0);
    player().setMp(30);
    const auto list = windowPass();
    const auto fillings = spritesOf(list, HpMpOrbs::kFillingSheet);
    ASSERT_EQ(fillings.size(), 1u);  // the MP cell is empty
    EXPECT_EQ(fillings[0].sourceRect.top, 0);
    EXPECT_EQ(textsAt(list, "100", orbs->x() + 65, 31), 1);
    EXPECT_EQ(textsAt(list, "0", orbs->x() + 42, 65), 1);
    EXPECT_EQ(orbs->hp(), 100);
    EXPECT_EQ(orbs->mp(), 0);
}

TEST_F(HpMpOrbsTest, WithoutARendererTheValuesAreStillRead) {
    player().setMaxHp(100);
    player().setHp(70);
    EXPECT_EQ(orbs->drawFrame(nullptr), 1);
    EXPECT_EQ(orbs->hp(), 70);
}

TEST_F(HpMpOrbsTest, StyleFlagPicksTheOtherSheet) {
    player().setMaxHp(10);
    player().setHp(10);
    player().setMaxMp(10);
    player().setMp(10);
    std::int32_t flag = 1;
    mi.bindOrbStyleFlag(&flag);
    EXPECT_EQ(spritesOf(windowPass(), HpMpOrbs::kFillingStyleSheet).size(), 2u);
    // Changed without binding again: the flag is read through the pointer at the pass, not copied
    // when bound.
    flag = 0;
    EXPECT_EQ(spritesOf(windowPass(), HpMpOrbs::kFillingSheet).size(), 2u);
    // A null flag means the normal sheet. It also releases the pointer to a local before the test
    // returns.
    mi.bindOrbStyleFlag(nullptr);
    EXPECT_EQ(spritesOf(windowPass(), HpMpOrbs::kFillingSheet).size(), 2u);
}

TEST_F(HpMpOrbsTest, TooltipsOverEachOrb) {
    const int x = orbs->x();
    const struct {
        int dx, dy;
        bool hp, mp;
    } cases[] = {{36, 60, true, false}, {35, 55, true, false}, {61, 60, false, false},
                 {50, 30, false, true},  {70, 40, false, true}, {20, 30, false, false}};
    for (const auto& c : cases) {
        // The mouse is placed before the pass, because the tips are chosen while drawing.
        moveMouse(x + c.dx, c.dy);
        const auto list = windowPass();
        EXPECT_EQ(textsOf(list, messageText(328)).size(), c.hp ? 1u : 0u) << c.dx << " " << c.dy;
        EXPECT_EQ(textsOf(list, messageText(329)).size(), c.mp ? 1u : 0u) << c.dx << " " << c.dy;
    }
}

}  // namespace
}  // namespace tolvaren::test
