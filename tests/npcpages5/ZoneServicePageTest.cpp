// The herbalist's page through the host and the mouse: what it offers by where the character
// stands, its shop and its repair at double price, and the journey of the far zone with its
// money and token check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crafting/ProductionWindow.h"
#include "hud/WorldZones.h"
#include "npc/NpcShopWindow.h"
#include "npc/ZoneServicePage.h"
#include "npcpages5/LaterKindsTestSupport.h"

namespace tolvaren::test {
namespace {

using Buttons = std::vector<std::vector<std::int32_t>>;
constexpr std::int32_t kClose = NpcDialogWindow::kCloseRow;
// This point has a z inside the garden's range of 96864 to 101920. Its x, below 2944, is what
// keeps it out of the garden and in the far zone.
constexpr std::int32_t kFarX = 100;
constexpr std::int32_t kFarZ = 97000;
// The low byte is the red part, the byte order of a Win32 COLORREF.
constexpr std::uint32_t kRedColour = 0x0000FF;

class ZoneServicePageTest : public LaterKindsFixture {
protected:
    // Places the character first and then opens the page. The recorder is cleared at the end, so a
    // test sees just the host calls made after opening. A failed ASSERT in here returns from this
    // helper and does not by itself stop the test that called it.
    void open(std::int32_t x, std::int32_t z) {
        player().setWorldX(x);
        player().setWorldZ(z);
        openPage(kHerbalistService);
        ASSERT_EQ(npc->dialogKind(), 0xffed0075u);
        ASSERT_TRUE(isOpen(windowid::kNpcDialogWindow));
        recorder.clear();
    }
    // All four tokens in the bag, at its first and last cells among others.
    void carryTokens(int except = 0) {
        const int cells[] = {15, 30, 47, 64};
        // The parameter is an item number, not an index, and 0 leaves nothing out. The cell of an
        // omitted token is not written at all, so a token from an earlier call would stay there
        // unless the caller empties the bag first.
        for (int i = 0; i < 4; ++i)
            if (ZoneServicePage::kJourneyItems[i] != except) player().setItemAt(cells[i], static_cast<std::uint16_t>(ZoneServicePage::kJourneyItems[i]), 0, 1);
        refresh();
    }
    // The choice buttons of message 1132: 1 at x+46, 3 at x+132.
    void choose(int result) {
        // The offsets move the click from the button's corner to a point inside it: result 1 is
        // clicked at 46 + 24 = 70, 187 + 9 = 196. Any result other than 1 takes the right-hand
        // button.
        clickAt((result == 1 ? 46 : 132) + 24, 187 + 9);
        frames(1);
    }
    ProductionWindow* production() const {
        return static_cast<ProductionWindow*>(window(windowid::kProductionWindow));
    }
};

TEST_F(ZoneServicePageTest, OffersFollowWhereTheCharacterStands) {
    // The three buttons shared by all places form the tail of each list. The extra button goes in
    // front, because the comparison depends on order.
    const Buttons anywhere = {{82, 141, 23}, {82, 164, 184}, {82, 187, kClose}};
    Buttons far = {{125, 50, 0}};
    far.insert(far.end(), anywhere.begin(), anywhere.end());
    Buttons garden = {{82, 118, 46}};
    garden.insert(garden.end(), anywhere.begin(), anywhere.end());
    const struct Case {
        std::int32_t x;
        std::int32_t z;
        std::int32_t zone;
        Buttons buttons;
    } kCases[] = {
        {kFarX, kFarZ, 13, far},
        // The garden's corners are inside; it lies in zone 14.
        {2944, 96864, 14, garden},
        {10368, 101920, 14, garden},
        {6000, 99000, 14, garden},
        // Just outside it, in the far zone and beside it.
        {2943, 96864, 13, far},
        {2944, 96863, 13, far},
        {10369, 101920, 14, anywhere},
        {6000, 101921, 14, anywhere},
        {30000, 30000, 1, anywhere},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        // The zone is checked before the page is opened, so a wrong zone map is reported as such
        // and not as a wrong button list. At x 10369 the character is still in zone 14 but one
        // step outside the garden, and gets neither extra button.
        ASSERT_EQ(zoneAt(c.x, c.z), c.zone);
        open(c.x, c.z);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(buttonsOf(list), c.buttons);
        EXPECT_EQ(portraitOf(list), (std::vector<std::int32_t>{0, 7}));
        EXPECT_EQ(titleOf(list), std::vector<std::string>{text(1131)});
    }
}

TEST_F(ZoneServicePageTest, ServicesHandOverAndRepairCostsDouble) {
    const struct Case {
        int dy;
        std::uint32_t shop;  // 0: production
        // The mode and the multiplier are compared for production rows alone; their zeros in the
        // shop row are fillers.
        std::int32_t mode;
        std::int32_t multiplier;
    } kCases[] = {
        {118, 0, static_cast<std::int32_t>(0xfff10013u), 0},
        {141, 0xfffc0075u, 0, 0},
        {164, 0, static_cast<std::int32_t>(0xfff1000cu), 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dy);
        // The garden is the place with a button at y 118, and it also has the two common ones, so
        // one position serves all three rows.
        open(6000, 99000);
        clickButton(82, c.dy);
        EXPECT_TRUE(closing());
        if (c.shop != 0) {
            ASSERT_TRUE(isOpen(windowid::kNpcShopWindow));
            EXPECT_EQ(static_cast<NpcShopWindow*>(window(windowid::kNpcShopWindow))->shopCode(), c.shop);
        } else {
            ASSERT_TRUE(isOpen(windowid::kProductionWindow));
            EXPECT_EQ(production()->productionMode(), c.mode);
            EXPECT_EQ(production()->priceMultiplier(), c.multiplier);
        }
        closeOthers();
    }
}

TEST_F(ZoneServicePageTest, TalkOfTheFarZoneAsksAboutTheJourney) {
    open(kFarX, kFarZ);
    clickButton(125, 50);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kTalkPage);
    const std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(drawsTextFrame(list));
    EXPECT_EQ(shownLines(), pagedLines(text(1132), 188));
    std::vector<std::vector<std::int32_t>> small;
    // The choice buttons come from a sheet of their own. Their positions are made relative to the
    // window, which gives the 46 and 132 that choose() clicks on.
    for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kSmallSheet))
        small.push_back({e.x - npc->x(), e.y - npc->y(), e.sourceRect.top});
    EXPECT_EQ(small, (Buttons{{46, 187, 252}, {132, 187, 72}}));

    // Leaving the far zone takes the talk page with it.
    player().setWorldX(6000);
    player().setWorldZ(99000);
    // The page is not reopened after the move. The next pass already draws the garden's main page
    // although the page state still says talk, so the position decides what is shown along with
    // the state.
    EXPECT_EQ(buttonsOf(pass()).front(), (std::vector<std::int32_t>{82, 118, 46}));
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kTalkPage);
}

TEST_F(ZoneServicePageTest, JourneyNeedsTheMoneyAndEveryToken) {
    const struct Case {
        const char* name;
        // Unsigned, because the "plenty" case of 4000000000 does not fit a signed 32-bit number;
        // compared as signed it would be -294967296 and the journey would be refused.
        std::uint32_t money;
        int missing;  // a token left out; 0: all carried
        bool travels;
    } kCases[] = {
        {"exactly enough", 100000, 0, true},
        {"plenty", 4000000000u, 0, true},
        {"one short", 99999, 0, false},
        {"no money", 0, 0, false},
        {"without 2964", 100000, 2964, false},
        {"without 2965", 100000, 2965, false},
        {"without 2966", 100000, 2966, false},
        {"without 1624", 100000, 1624, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Empties the range of cells that carryTokens writes into. Without this, the token left
        // out in one case would still be there from the case before.
        for (int cell = 15; cell <= 64; ++cell) player().setItemAt(cell, 0, 0, 0);
        carryTokens(c.missing);
        player().setMoney(c.money);
        open(kFarX, kFarZ);
        // Marked before the talk begins, so a notice from an earlier case is not counted against
        // this one.
        markNotices();
        clickButton(125, 50);
        choose(1);
        // The dialogue closes whether or not the journey takes place. What differs is the host
        // call on success and the red centre notice on refusal, which is the same text for missing
        // money and for a missing token.
        EXPECT_TRUE(closing());
        EXPECT_EQ(npc->frontRequest(), 0);
        if (c.travels) {
            EXPECT_EQ(callsOf("hostNpcTravel"), std::vector<std::string>{call("hostNpcTravel", {8})});
            EXPECT_FALSE(noticeSinceMark());
        } else {
            EXPECT_TRUE(callsOf("hostNpcTravel").empty());
            EXPECT_EQ(lastCentreNotice(), text(993));
            EXPECT_EQ(lastCentreColour(), kRedColour);
        }
        // Lets the closing finish before the next case opens the page again.
        settle();
        EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
    }
}

TEST_F(ZoneServicePageTest, DecliningTheJourneyOnlyCloses) {
    // Tokens and money are both sufficient here, so the missing travel call can come from nothing
    // but the declined choice.
    carryTokens();
    player().setMoney(500000);
    open(kFarX, kFarZ);
    markNotices();
    clickButton(125, 50);
    choose(3);
    EXPECT_TRUE(closing());
    EXPECT_TRUE(callsOf("hostNpcTravel").empty());
    EXPECT_FALSE(noticeSinceMark());
}

}  // namespace
}  // namespace tolvaren::test
