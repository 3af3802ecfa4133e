// Buying from another player's stall on the reference host: the goods record the host binds is
// shown, an entry is bought within the money, the premium balance, its amount and 30000, the
// totals are typed into the confirmation, and the refusals leave the host alone.
#include <string>
#include <vector>

#include "StallTestSupport.h"
#include "items/ItemDisplay.h"
#include "chat/ChatLog.h"
#include "bridge/WindowIds.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren::test {
namespace {

// Drives the purchase window with mouse and keyboard as a player would and judges the result by
// the host calls the recorder caught. A test fills the shared records, opens the stall and clicks
// an entry; a single piece goes straight to the confirmation box, while a stack passes through the
// amount dialog first. Only a confirmed purchase may reach the host, so an empty call list is the
// proof of a refusal. Records, player money and the answer to request 24 are the inputs, and a
// test may change them between two steps to hit a later check.
const std::string kTooLittlePremium = "\xd4\xaa\xb1\xa6\xb2\xbb\xd7\xe3";

class ShopPurchaseTest : public StallTest {
protected:
    // Writes into the records that SetUp has already bound, so the window sees a change without a
    // new setShopItem. That lets a test alter a price while the box is open, or ask for limits
    // with no stall shown.
    void goods(int i, int id, std::int32_t amount, std::uint32_t money, std::uint32_t premium) {
        records.setShopGoodsItem(i, static_cast<std::uint16_t>(id), 0, amount);
        records.setShopGoodsPrice(i, money);
        records.setShopGoodsPremiumPrice(i, premium);
    }
    // The host hands the stall over and opens the window.
    void showStall() {
        mi.setShopItem(records.shopGoods().data(), records.listBoard().data(),
                       reinterpret_cast<std::uint32_t*>(records.shopTime().data()));
        openPurchase();
    }
    void clickEntry(int row) { click(centre(purchase->cellButton(row))); }
    // Types the totals into the confirmation's fields (the premium one only when asked) and
    // presses OK.
    void confirm(std::int32_t premiumTotal, std::int32_t moneyTotal) {
        // The box needs frames to appear after the click or the amount. A failed ASSERT here
        // leaves only this helper, and the calling test runs on.
        frames(2);
        ASSERT_EQ(box->visible(), 1);
        ASSERT_EQ(box->kind(), 9);
        // With a premium price the premium total is typed first and the field button is clicked
        // before the money total. Without one the money total is typed at once, and premiumTotal
        // is ignored.
        if (purchasePremium() != 0) {
            typeChars(std::to_string(premiumTotal).c_str());
            click(centre(box->fieldButton()));
        }
        typeChars(std::to_string(moneyTotal).c_str());
        click(centre(box->firstButton()));
        frames(2);
    }
    // The front of the area is the newest notice; without any notice the result is an empty
    // string.
    std::string lastCentreNotice() const {
        const ChatLog::Area& area = chatLogInstance()->centreNotices();
        return area.empty() ? std::string() : std::string(area.front().text);
    }
};

TEST_F(ShopPurchaseTest, GoodsRecordIsShownWithSellerAndPrices) {
    records.setShopGoodsSeller("Merchant");
    goods(0, kSword, 1, 1500, 0);
    goods(1, kPotion, 30, 0, 25);
    showStall();
    EXPECT_EQ(purchase->countShopGoods(), 2);
    const std::vector<DrawEntry> drawn = pass();
    EXPECT_TRUE(hasText(drawn, std::string("Merchant") + messageText(721)));
    const DrawEntry* money = findText(drawn, "1,500");
    const DrawEntry* premium = findText(drawn, "25");
    ASSERT_NE(money, nullptr);
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(money->y, purchase->y() + 125);
    // Entry 1 sits one row lower, so its premium price is at 105 + 57 = 162 from the window's top.
    EXPECT_EQ(premium->y, purchase->y() + 105 + 57);
    // Fewer than five goods: the picture over the bar.
    bool picture = false;
    for (const DrawEntry& e : drawn)
        picture |= e.surface != nullptr && e.surface == mi.renderer()->imageSlot(131) &&
                   e.x == purchase->x() + 197 && e.y == purchase->y() + 80;
    EXPECT_TRUE(picture);

    // A new record from the host replaces the goods.
    host::HostRecords other;
    other.setShopGoodsItem(0, kPotion, 2, 0);
    mi.setShopItem(other.shopGoods().data(), nullptr, nullptr);
    EXPECT_EQ(purchase->countShopGoods(), 1);
    // The window keeps the host's pointer and not a copy, so the record has to outlive its use by
    // the window.
    EXPECT_EQ(purchase->shopGoods(), other.shopGoods().data());
}

TEST_F(ShopPurchaseTest, OneItemIsBoughtOnceTheTypedTotalsMatch) {
    goods(0, kSword, 1, 1500, 0);
    // Request 24 is answered with the premium balance, here 40.
    recorder.answerRequest(24, 0, 40);
    showStall();
    clickEntry(0);
    frames(2);
    ASSERT_EQ(box->visible(), 1);
    EXPECT_EQ(box->kind(), 9);
    EXPECT_EQ(box->value(1), 0);
    EXPECT_EQ(box->value(2), 1);
    EXPECT_EQ(box->value(3), 1500);
    EXPECT_EQ(box->value(4), 0);
    EXPECT_EQ(purchasePremium(), 0u);
    EXPECT_STREQ(box->line(2), "\xd4\xaa\xb1\xa6 : 0 * 1");
    EXPECT_STREQ(box->line(3), "         = 0");
    EXPECT_STREQ(box->line(5), "        = 1,500");
    EXPECT_EQ(box->lineColour(0), 0xE1FFu);
    EXPECT_EQ(box->lineColour(2), 0x5AFFu);
    EXPECT_EQ(box->lineColour(6), 0x1EFFu);
    char expected[kTextLineBytes];
    char format[kTextLineBytes];
    copyTextBounded(format, sizeof format, messageText(733));
    // Names are indexed one below the item id: sword 1 has name 0.
    formatText(expected, format, {getItemName(kSword - 1)});
    EXPECT_STREQ(box->line(0), expected);

    // A wrong total leaves the box open; the right one buys.
    typeChars("1499");
    click(centre(box->firstButton()));
    frames(2);
    EXPECT_EQ(box->visible(), 1);
    EXPECT_TRUE(shopCalls().empty());
    // The refused digits stay in the field. Without the four backspaces 1500 would be typed after
    // 1499.
    typeChars("\b\b\b\b");
    confirm(0, 1500);
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{"hostConfirmShopPurchase 0 1"}));
}

// The death question keeps the box: a one-piece purchase is refused before the stall gives up
// its front or its selection.
TEST_F(ShopPurchaseTest, APurchaseUnderTheDeathQuestionIsRefusedWhole) {
    goods(0, kSword, 1, 1500, 0);
    goods(1, kSword, 1, 900, 0);
    recorder.answerRequest(24, 0, 40);
    showStall();
    // Choosing entry 1 and cancelling leaves the selection at 1, a value that a wrongly accepted
    // click on entry 0 would change.
    clickEntry(1);
    frames(2);
    ASSERT_EQ(box->visible(), 1);
    click(centre(box->secondButton()));
    frames(25);
    mi.postSystemNotice(9905, 0, 0);
    frames(2);
    ASSERT_EQ(box->subKind(), MessageBoxWindow::kSubKindDeathNotice);
    // Raised by hand so that a click which gives up the front before it is refused would show as a
    // cleared request.
    purchase->setFrontRequest(1);
    frames(1);
    clickEntry(0);
    frames(2);
    EXPECT_EQ(purchase->selectedEntry(), 1);
    EXPECT_EQ(purchase->frontRequest(), 1);
    EXPECT_EQ(box->subKind(), MessageBoxWindow::kSubKindDeathNotice);
    EXPECT_TRUE(shopCalls().empty());
}

TEST_F(ShopPurchaseTest, StackedGoodsAskHowManyWithinBothCurrencies) {
    goods(0, kPotion, 30, 0, 5);
    // A balance of 12 at 5 apiece pays for 12 / 5 = 2 of the 30 pieces. The typed 9 is therefore
    // cut to 2, and the premium total to confirm is 2 * 5 = 10.
    recorder.answerRequest(24, 0, 12);
    showStall();
    clickEntry(0);
    frames(1);
    ASSERT_EQ(dialog->visible(), 1);
    EXPECT_EQ(dialog->ownerId(), ShopPurchaseWindow::kWindowId);
    EXPECT_EQ(dialog->maximum(), 2u);
    answerAmount("9");
    confirm(10, 0);
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{"hostConfirmShopPurchase 0 2"}));
}

TEST_F(ShopPurchaseTest, MostPurchasableFollowsMoneyPremiumAmountAndTheCap) {
    struct Case {
        const char* what;
        std::int32_t amount;
        std::uint32_t money;
        std::uint32_t premium;
        std::uint32_t playerMoney;
        std::int32_t inTrade;
        std::int32_t balance;
        std::uint32_t most;
    };
    // The smallest limit wins. Both prices: 1000 / 10 = 100 by money, 30 / 3 = 10 by premium, so
    // 10. Money in the trade is taken off first: (250 - 100) / 100 = 1, and 900 against 250 gives
    // 0 instead of wrapping round to a huge unsigned sum. A price of zero sets no limit, which
    // leaves the 40000 free goods to the cap of 30000.
    const Case cases[] = {
        {"premium only", 30, 0, 5, 0, 0, 12, 2},
        {"a stack of three", 3, 10, 0, 100000, 0, 0, 3},
        {"money limits", 50, 100, 0, 250, 0, 0, 2},
        {"trade money is not free", 50, 100, 0, 250, 100, 0, 1},
        {"more in the trade than held", 50, 100, 0, 250, 900, 0, 0},
        {"both prices", 50, 10, 3, 1000, 0, 30, 10},
        {"free goods", 40000, 0, 0, 0, 0, 0, 30000},
        {"a negative balance buys nothing", 50, 0, 1, 0, 0, -5, 0},
        {"no amount", 0, 1, 0, 1000, 0, 0, 0},
    };
    // Every case reuses entry 0, so all four inputs are set again and nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        goods(0, kPotion, c.amount, c.money, c.premium);
        player().setMoney(c.playerMoney);
        records.setTradeOwnMoney(c.inTrade);
        recorder.answerRequest(24, 0, c.balance);
        EXPECT_EQ(purchase->maxPurchasable(0), c.most);
    }
    EXPECT_EQ(purchase->maxPurchasable(-1), 0u);
    EXPECT_EQ(purchase->maxPurchasable(20), 0u);
}

TEST_F(ShopPurchaseTest, TooLittleMoneyOrPremiumIsRefusedWithARedNotice) {
    goods(0, kSword, 1, 200000, 0);
    goods(1, kSword, 1, 10, 50);
    goods(2, kSword, 1, 0, 0);
    recorder.answerRequest(24, 0, 49);
    showStall();
    struct Case {
        int row;
        std::string notice;
    };
    // Row 0 costs 200000 against the 100000 from SetUp. Row 1 is affordable in money but one short
    // in premium, 50 against 49. Row 2 has no price at all and is passed over silently, although
    // maxPurchasable would allow free goods.
    const Case cases[] = {{0, messageText(418)}, {1, kTooLittlePremium}, {2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Counted anew for each row, since the notices of earlier rows stay in the log.
        const std::size_t before = chatLogInstance()->centreNotices().size();
        clickEntry(c.row);
        frames(2);
        EXPECT_EQ(box->visible(), 0);
        EXPECT_EQ(dialog->visible(), 0);
        if (c.notice.empty()) {
            EXPECT_EQ(chatLogInstance()->centreNotices().size(), before);
        } else {
            EXPECT_EQ(lastCentreNotice(), c.notice);
            // Red is in the low byte of the colour.
            EXPECT_EQ(chatLogInstance()->centreNotices().front().colour, 0x0000FFu);
        }
    }
    EXPECT_TRUE(shopCalls().empty());
}

TEST_F(ShopPurchaseTest, AnAmountThatNoLongerFitsIsRefusedOnOk) {
    goods(0, kPotion, 30, 100, 0);
    showStall();
    clickEntry(0);
    frames(1);
    typeChars("20");
    // The money goes elsewhere between the press on OK and its release.
    const Point ok{dialog->x() + 21 + 24, dialog->y() + 76 + 9};
    press(ok);
    // At the press 20 pieces for 2000 were within the money; at the release 1000 pays for only 10.
    // The limit must be worked out again on OK, not taken from when the dialog opened.
    player().setMoney(1000);
    message(kLeftUp, 0, ok.first, ok.second);
    frames(2);
    EXPECT_EQ(lastCentreNotice(), messageText(418));
    EXPECT_EQ(box->visible(), 0);
    EXPECT_TRUE(shopCalls().empty());
}

TEST_F(ShopPurchaseTest, PriceChangedBeforeTheAnswerBuysNothing) {
    goods(0, kSword, 1, 1500, 0);
    showStall();
    clickEntry(0);
    frames(2);
    // The box opened with 1500 and the typed total still equals that, but the record now says
    // 3000, so the old total must not buy.
    records.setShopGoodsPrice(0, 3000);
    typeChars("1500");
    click(centre(box->firstButton()));
    frames(2);
    EXPECT_TRUE(shopCalls().empty());
}

TEST_F(ShopPurchaseTest, CloseButtonAsksTheHostAndOpeningStartsAtTheTop) {
    // Ten entries give the grid enough rows to scroll to row 4.
    for (int i = 0; i < 10; ++i) goods(i, kSword, 1, 10, 0);
    showStall();
    purchase->scrollGrid().setFirstRow(4);
    frames(1);
    EXPECT_EQ(purchase->scrollGrid().firstRow, 4);
    click(centre(purchase->closeButton()));
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{"hostClosePersonalShop 1"}));

    // The host opens it again: hidden at once, shown fresh, the NPC windows closed.
    WindowBase* npcDialog = manager->findWindow(windowid::kNpcDialogWindow);
    ASSERT_NE(npcDialog, nullptr);
    // Opened beforehand so that finding it hidden later shows openShop closed it.
    npcDialog->setShown(WindowBase::kOpen, 0);
    frames(25);
    mi.openShop(1, 0);
    // Checked before any frame has run: the scroll position is reset by openShop itself.
    EXPECT_EQ(purchase->scrollGrid().firstRow, 0);
    frames(25);
    EXPECT_EQ(purchase->visible(), 1);
    EXPECT_EQ(npcDialog->visible(), 0);

    // An NPC service while buying tells the host the purchase window goes.
    recorder.clear();
    mi.openNpcService(2, 5);
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{"hostClosePersonalShop 1"}));
    mi.closeShops();
    frames(25);
    EXPECT_EQ(purchase->visible(), 0);
}

}  // namespace
}  // namespace tolvaren::test
