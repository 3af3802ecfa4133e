// The service offer window: the gauge's level from the host and the money and items of the
// bag decide the buyable level; Buy asks in the message box, Yes reports the purchase.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "community/ServiceOfferWindow.h"
#include "events/EventsTestSupport.h"
#include "hud/MasteryWindow.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/ScrollGrid.h"

namespace tolvaren::test {
namespace {

// Plays a purchase through the offer window and the message box. Each test sets a gauge's level,
// the money and sometimes an item, opens the offer in a mode, and lets draw passes show which
// levels are owned and which can be bought. Buy then opens the confirmation, posts a centre notice
// or does nothing, and the purchase shows up as a hostBuyService call once Yes is clicked. Modes
// and gauges are numbered differently, so the records are set by gauge while the window is opened
// by mode.
constexpr int kOwnedSlot = 45;
constexpr int kBuyableSlot = 47;

class ServiceOfferTest : public EventsModuleTest {
protected:
    ServiceOfferWindow& offer() { return *windows().serviceOfferWindow; }
    MessageBoxWindow& box() { return *windows().messageBoxWindow; }
    // Takes the gauge's index, not the mode given to open(); the two differ for modes 1, 2, 6 and
    // 7.
    void setUpGauge(int gauge, std::uint8_t level, std::uint32_t money) {
        records.setMasteryLevel(gauge, level);
        records.character(0).setMoney(money);
    }
    void putItem(int slot, int id) {
        records.character(0).setItemAt(slot, static_cast<std::uint16_t>(id), 0, 1);
        // The items are loaded again after the record changes; money is set without such a step.
        mi.loadPlayerItems(0);
    }
    void open(std::int32_t mode) {
        offer().openOffer(mode);
        // The offer needs these frames to reach its resting place at x 8, and the clicks of the
        // tests rely on that place.
        frames(25);
        ASSERT_EQ(offer().visible(), 1);
        ASSERT_EQ(offer().x(), 8);
        recorder.clear();
    }
    void yes() {
        // The box needs frames to appear after Buy, and the answer needs more to get back to the
        // offer and on to the host.
        frames(2);
        ASSERT_EQ(box().visible(), 1);
        click(centreOf(box().firstButton()));
        frames(3);
    }
    std::vector<std::string> purchases() { return callsOf({"hostBuyService"}); }
};

TEST_F(ServiceOfferTest, FirstLevelIsBoughtAfterTheConfirmation) {
    // Exactly the price of level 1, so having just enough money must do.
    setUpGauge(0, 0, 300000);
    open(0);
    std::vector<DrawEntry> list = pass();
    const auto marks = spritesOf(list, slot(kBuyableSlot));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->y, offer().y() + 48);
    EXPECT_EQ(offer().selectedLevel(), 1);
    EXPECT_TRUE(spritesOf(list, slot(kOwnedSlot)).empty());
    const std::string header = "Flame gauge training";
    const DrawEntry* title = findText(list, header);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->mainColour, 0x91FF7Fu);

    click(centreOf(offer().buyButton()));
    frames(1);
    EXPECT_EQ(box().kind(), 3);
    EXPECT_EQ(box().subKind(), ServiceOfferWindow::kConfirmSubKind);
    EXPECT_EQ(std::string(box().title()), header);
    EXPECT_EQ(std::string(box().text()), "Buy level 1?");
    EXPECT_EQ(box().textColour(), 0x00E1FFu);
    EXPECT_TRUE(purchases().empty());
    yes();
    // Without the mastery window open there is no point to report, and both coordinates are
    // -10000.
    EXPECT_EQ(purchases(), std::vector<std::string>{call("hostBuyService", {1, 1, -10000, -10000})});
    frames(5);
    EXPECT_EQ(purchases().size(), 1u);  // one yes, one purchase
}

TEST_F(ServiceOfferTest, TradeMoneyCountsAgainstThePrice) {
    setUpGauge(0, 0, 400000);
    // Money placed in the trade is no longer free to spend: 400,000 - 200,000 leaves 200,000,
    // below the 300,000 of level 1.
    records.setTradeOwnMoney(200000);
    open(0);
    pass();
    EXPECT_EQ(offer().selectedLevel(), 0);
    click(centreOf(offer().buyButton()));
    EXPECT_EQ(centreNotices().front(), text(993));
    EXPECT_EQ(box().visible(), 0);
}

TEST_F(ServiceOfferTest, OpeningScrollsByTheOwnedLevel) {
    struct Case {
        std::uint8_t level;
        std::int32_t firstRow;
        std::size_t ownedMarks;
    };
    // Six rows fit in the list. Level 4 opens at the top with four owned marks, level 6 opens at
    // row 4 and shows levels 5 and 6, and level 10 shows 5 to 10.
    const Case cases[] = {{4, 0, 4}, {6, 4, 2}, {10, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        setUpGauge(4, c.level, 100000000);
        open(4);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(offer().levelList().firstRow, c.firstRow);
        EXPECT_EQ(spritesOf(list, slot(kOwnedSlot)).size(), c.ownedMarks);
        // Closed between the cases because the scroll position is chosen on opening.
        offer().setShown(WindowBase::kClosed, 0);
        frames(25);
    }
    // Everything owned: Buy says so.
    setUpGauge(4, 10, 100000000);
    open(4);
    click(centreOf(offer().buyButton()));
    EXPECT_EQ(centreNotices().front(), text(994));
}

TEST_F(ServiceOfferTest, LevelFiveNeedsItsItemBesidesTheMoney) {
    setUpGauge(3, 4, 1500000);
    open(3);
    EXPECT_TRUE(spritesOf(pass(), slot(kBuyableSlot)).empty());
    click(centreOf(offer().buyButton()));
    // A missing item gives the same notice as missing money.
    EXPECT_EQ(centreNotices().front(), text(993));

    // The item arrives while the offer is open, and the next pass must already mark level 5
    // without reopening.
    putItem(15, 2703);
    const std::vector<DrawEntry> list = pass();
    ASSERT_EQ(spritesOf(list, slot(kBuyableSlot)).size(), 1u);
    EXPECT_EQ(offer().selectedLevel(), 5);
    // The row's text names the level, the money and the item.
    bool named = false;
    for (const DrawEntry& e : list)
        named = named || std::string(e.text).find("1,500,000") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(ServiceOfferTest, MasteryPageGivesTheReportedPoint) {
    setUpGauge(2, 2, 1000000);  // mode 1 is gauge 2
    open(1);
    pass();
    ASSERT_EQ(offer().selectedLevel(), 3);
    click(centreOf(offer().buyButton()));
    // The mastery window shows its second page under the offer, the box keeps the front.
    MasteryWindow& mastery = *windows().masteryWindow;
    mastery.setPageId(MasteryWindow::kSecondPage);
    mastery.setShown(WindowBase::kOpen, 0);
    // Keeps the mastery window from coming to the front, where it would take the click meant for
    // Yes.
    mastery.setFrontRequest(0);
    frames(25);
    ASSERT_EQ(mastery.visible(), 1);
    yes();
    EXPECT_EQ(purchases(), std::vector<std::string>{call(
                               "hostBuyService",
                               {3, 3, mastery.x() + 19 * 3 + 37, mastery.y() + 117})});
}

TEST_F(ServiceOfferTest, ScrolledOutLevelIsNotBuyableAndBuySaysNothing) {
    setUpGauge(0, 0, 5000000);
    open(0);
    const ScrollGrid& list = offer().levelList();
    // Four steps down push level 1 out of view. The money would pay for it, so nothing but the
    // scrolling makes it unavailable.
    for (int i = 0; i < 4; ++i) click({list.downArrow.x + 5, list.downArrow.y + 6});
    ASSERT_EQ(list.firstRow, 4);
    pass();
    EXPECT_EQ(offer().selectedLevel(), 0);
    // Nothing is to be posted, so the notices are counted rather than read.
    const std::size_t before = centreNotices().size();
    click(centreOf(offer().buyButton()));
    EXPECT_EQ(centreNotices().size(), before);
    EXPECT_EQ(box().visible(), 0);
}

TEST_F(ServiceOfferTest, MoneyGoneBeforeYesReportsNothing) {
    setUpGauge(0, 0, 300000);
    open(0);
    click(centreOf(offer().buyButton()));
    // The money drops while the box is still asking: Yes checks the purchase again instead of
    // relying on the check made at Buy.
    records.character(0).setMoney(1000);
    yes();
    EXPECT_TRUE(purchases().empty());
}

TEST_F(ServiceOfferTest, PressingElsewhereClosesTheConfirmationWithoutAPurchase) {
    setUpGauge(0, 0, 300000);
    open(0);
    click(centreOf(offer().buyButton()));
    frames(2);
    ASSERT_EQ(box().visible(), 1);
    click({offer().x() + 120, offer().y() + 340});  // on the offer window
    frames(3);
    EXPECT_EQ(box().visible(), 0);
    EXPECT_TRUE(purchases().empty());
}

TEST_F(ServiceOfferTest, CloseButtonAndTheTableOfLevels) {
    EXPECT_EQ(ServiceOfferWindow::kServiceLevels[0].money, 300000);
    // The table is indexed by level - 1, so entry 4 is level 5 and entry 9 is level 10.
    EXPECT_EQ(ServiceOfferWindow::kServiceLevels[4].requiredItem, 2703);
    EXPECT_EQ(ServiceOfferWindow::kServiceLevels[9].money, 5000000);
    EXPECT_EQ(ServiceOfferWindow::kServiceLevels[9].requiredItem, 2704);
    // The mode is the position here: modes 1 and 2 swap their gauges, as do 6 and 7, and a mode
    // past the eighth gives -1.
    const int gauges[] = {0, 2, 1, 3, 4, 5, 7, 6};
    for (int m = 0; m < 8; ++m) EXPECT_EQ(ServiceOfferWindow::gaugeIndexOf(m), gauges[m]);
    EXPECT_EQ(ServiceOfferWindow::gaugeIndexOf(8), -1);
    open(0);
    click(centreOf(offer().closeButton()));
    frames(25);
    EXPECT_EQ(offer().visible(), 0);
}

}  // namespace
}  // namespace tolvaren::test
