// The page of the NPC whose service costs money, through the host and the mouse: the service
// button beside the standard column, the offer page with its two links, and the price checked
// against the money that is not in the current trade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc/PaidServicePage.h"
#include "npcdialog/NpcDialogTestSupport.h"

namespace tolvaren::test {
namespace {

constexpr std::int32_t kPaidService = 28;
constexpr std::uint32_t kPaidKind = 0xffed0042u;
constexpr std::uint32_t kIdle = 0x00D8FF;
constexpr std::uint32_t kHot = 0x0000FF;
constexpr int kLinkDy = 77;
constexpr int kPayDx = 28;
constexpr int kLeaveDx = 58;

class PaidServicePageTest : public NpcDialogFixture {
protected:
    void open() {
        openPage(kPaidService);
        ASSERT_EQ(npc->dialogKind(), kPaidKind);
        recorder.clear();
    }
    void openOffer() {
        open();
        clickAt(82 + 34, 118 + 11);
        frames(1);
        ASSERT_EQ(npc->pageState(), PaidServicePage::kOfferPage);
        recorder.clear();
    }
    // The link text drawn at dx on the link line; null when there is none.
    const DrawEntry* link(const std::vector<DrawEntry>& list, int dx, unsigned msg) {
        for (const DrawEntry& e : list)
            if (e.x == npc->x() + dx && e.y == npc->y() + kLinkDy && text(msg) == e.text) {
                found_ = e;
                return &found_;
            }
        return nullptr;
    }
    std::uint32_t linkColour(int dx, unsigned msg) {
        const DrawEntry* e = link(pass(), dx, msg);
        return e != nullptr ? e->mainColour : 0xDEADu;
    }
    std::vector<std::string> payments() const { return callsOf("hostNpcPayService"); }

    DrawEntry found_;
};

TEST_F(PaidServicePageTest, MainPageAddsTheServiceButtonToTheColumn) {
    open();
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(buttonRowsAt(list, 82, 118), std::vector<std::int32_t>{736});
    EXPECT_EQ(buttonRowsAt(list, 82, 141), std::vector<std::int32_t>{23});
    EXPECT_EQ(buttonRowsAt(list, 82, 164), std::vector<std::int32_t>{46});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
    EXPECT_EQ(buttonRowsAt(list, 125, 50), std::vector<std::int32_t>{NpcDialogWindow::kTalkRow});
    EXPECT_EQ(textsAt(list, 64, 104), std::vector<std::string>{text(483)});

    // Talk is the standard talk page.
    clickAt(125 + 34, 50 + 11);
    frames(1);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kTalkPage);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), "Leather needs care.");
    clickAt(82 + 34, 187 + 11);
    frames(1);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);

    // The service button opens the offer and leaves the window open.
    clickAt(82 + 34, 118 + 11);
    frames(1);
    EXPECT_EQ(npc->pageState(), PaidServicePage::kOfferPage);
    EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
    EXPECT_TRUE(payments().empty());
}

TEST_F(PaidServicePageTest, OfferPageShowsTheTextAndTwoLinks) {
    openOffer();
    moveTo(npc->x() + 150, npc->y() + 150);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(spritesOf(list, NpcDialogWindow::kTextFrame).size(), 1u);
    EXPECT_EQ(std::string(npc->line(0)), "For 100,000 money");
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kOkRow});
    EXPECT_FALSE(drawsButtonRow(list, 736));
    for (const auto& [dx, msg] : {std::pair{kPayDx, 523u}, std::pair{kLeaveDx, 524u}}) {
        const DrawEntry* e = link(list, dx, msg);
        ASSERT_NE(e, nullptr) << msg;
        EXPECT_EQ(e->outlined, 1);
        EXPECT_EQ(e->colour, 0u);
        EXPECT_EQ(e->fontHeight, 12);
        EXPECT_EQ(e->mainColour, kIdle);
    }
    // OK leaves the offer without paying.
    clickAt(82 + 34, 187 + 11);
    frames(1);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_TRUE(payments().empty());
}

TEST_F(PaidServicePageTest, LinksLightUpInsideTheirHitRectangles) {
    openOffer();
    // "Pay" is 3 bytes (18 pixels) and "No" 2 bytes (12 pixels), both 14 pixels high; a
    // rectangle's own edges are outside it.
    const struct Case {
        int dx, dy;
        std::uint32_t pay, leave;
    } kCases[] = {
        {kPayDx + 1, kLinkDy + 1, kHot, kIdle},   {kPayDx + 17, kLinkDy + 13, kHot, kIdle},
        {kPayDx + 18, kLinkDy + 5, kIdle, kIdle}, {kPayDx + 5, kLinkDy + 14, kIdle, kIdle},
        {kPayDx, kLinkDy + 5, kIdle, kIdle},      {kPayDx + 5, kLinkDy, kIdle, kIdle},
        {kLeaveDx + 1, kLinkDy + 1, kIdle, kHot}, {kLeaveDx + 11, kLinkDy + 13, kIdle, kHot},
        {kLeaveDx + 12, kLinkDy + 5, kIdle, kIdle}, {kLeaveDx - 1, kLinkDy + 5, kIdle, kIdle},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        moveTo(npc->x() + c.dx, npc->y() + c.dy);
        EXPECT_EQ(linkColour(kPayDx, 523), c.pay);
        EXPECT_EQ(linkColour(kLeaveDx, 524), c.leave);
    }
    // Held, the link stays lit and the window does not follow the mouse.
    const int x = npc->x();
    press(npc->x() + kPayDx + 5, npc->y() + kLinkDy + 5);
    EXPECT_EQ(linkColour(kPayDx, 523), kHot);
    moveTo(npc->x() + kPayDx + 8, npc->y() + kLinkDy + 6);
    EXPECT_EQ(npc->x(), x);
    EXPECT_EQ(npc->pageState(), PaidServicePage::kOfferPage);
}

TEST_F(PaidServicePageTest, PayChecksTheMoneyLeftOutsideTheTrade) {
    const struct Case {
        std::uint32_t money;
        std::int32_t inTrade;
        bool pays;
        std::int32_t passed;  // what the host is told it may spend
    } kCases[] = {
        {100000, 0, true, 100000},     {99999, 0, false, 0},          {150000, 50000, true, 100000},
        {149999, 50000, false, 0},
        // The host takes a signed amount: more than it can hold reaches it as the most it can.
        {2147483647u, 0, true, 2147483647}, {2147483648u, 0, true, 2147483647},
        {0xFFFFFFFFu, 0, true, 2147483647}, {0xFFFFFFFFu, 2147483647, true, 2147483647},
        {2147483650u, 3, true, 2147483647},
        {2147483650u, 4, true, 2147483646},
        // More in the trade than held leaves nothing, not a wrapped fortune.
        {50000, 60000, false, 0}, {0, 1, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.money) + " less " + std::to_string(c.inTrade));
        player().setMoney(c.money);
        records.setTradeOwnMoney(c.inTrade);
        const std::size_t notices = centreNoticeCount();
        openOffer();
        clickAt(kPayDx + 5, kLinkDy + 5);
        EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
        EXPECT_EQ(clickSounds(), 1u);
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        if (c.pays) {
            EXPECT_EQ(payments(), std::vector<std::string>{call("hostNpcPayService", {c.passed})});
            EXPECT_EQ(centreNoticeCount(), notices);
        } else {
            EXPECT_TRUE(payments().empty());
            ASSERT_EQ(centreNoticeCount(), notices + 1);
            EXPECT_EQ(lastCentreNotice(), text(526));
            EXPECT_EQ(lastCentreColour(), 0xC0C0C0u);
        }
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

TEST_F(PaidServicePageTest, LeaveReturnsWithoutPaying) {
    player().setMoney(500000);
    const std::size_t notices = centreNoticeCount();
    openOffer();
    clickAt(kLeaveDx + 5, kLinkDy + 5);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_TRUE(payments().empty());
    EXPECT_EQ(centreNoticeCount(), notices);
    // The main page is back with its service button.
    EXPECT_EQ(buttonRowsAt(pass(), 82, 118), std::vector<std::int32_t>{736});
}

}  // namespace
}  // namespace tolvaren::test
