// The trade through the module on the reference host: the host's trade command and its trade
// record, clicks, drags and typed amounts go in; the answers to the host, the money written into
// the trade record and the draw entries come out.
#include <string>
#include <vector>

#include "items/InventoryWindow.h"
#include "items/TradeRequestDialog.h"
#include "items/TradeWindow.h"
#include "bridge/ModuleValues.h"
#include "tests/shoptrade/ShopTradeSupport.h"
#include "tolvaren/TradeRecord.h"

namespace tolvaren::test {
namespace {

// Plays a player's side of a trade and checks what reaches the host. The host's commands go in
// through mi.updateTrade and the pointer works the windows; the fixture's recorder then holds the
// resulting calls, where hostTradeAnswer carries 1 for accept, 0 for refuse, 2 for confirm and 3
// for cancel. Offers and money travel through the bound host records instead, so tests write
// offers there and read the money back. Order matters: startTrade empties the recorder once the
// window is open, so offers belong before it and expected answers after it.
constexpr int kPotion = 170;  // stacks
constexpr int kSword = 1;     // does not stack

class TradeTest : public ShopTradeTest {
protected:
    // The base set-up has to come first because it starts the module, and mi.windows() is read
    // right after it. The two stackable checks guard the item ids: if the item table changed under
    // them, the tests on amounts and bag cells would fail for the wrong reason.
    void SetUp() override {
        ShopTradeTest::SetUp();
        trade = mi.windows().tradeWindow;
        request = mi.windows().tradeRequestDialog;
        inventory = mi.windows().inventoryWindow;
        ASSERT_NE(trade, nullptr);
        ASSERT_NE(request, nullptr);
        ASSERT_NE(inventory, nullptr);
        ASSERT_TRUE(ItemTable::instance().record(kPotion).stackable());
        ASSERT_FALSE(ItemTable::instance().record(kSword).stackable());
        records.setTradePartnerName("Partner");
    }
    // Opens the trade and leaves an empty recorder, so a later answers() lists just what the test
    // itself caused. Offers put into the records beforehand are in the grids when it returns.
    void startTrade() {
        mi.updateTrade(TradeWindow::kTradeStart);
        frames(25);
        ASSERT_EQ(trade->visible(), 1);
        trade->setFrontRequest(1);
        frames(1);
        recorder.clear();
    }
    // Reads the amount from the trade record inside the bound game state, at offset 2683, and not
    // from the window, so a test sees what the host would see.
    std::int32_t ownMoney() { return TradeRecord(records.gameState().data() + 2683).ownMoney(); }
    std::vector<std::string> answers() const { return callsOf({"hostTradeAnswer"}); }

    TradeWindow* trade = nullptr;
    TradeRequestDialog* request = nullptr;
    InventoryWindow* inventory = nullptr;
};

// Runs the request twice, since one click settles it. The recorder is emptied in between, which
// lets the second comparison expect the refusal alone.
TEST_F(TradeTest, TheRequestIsAcceptedOrRefused) {
    mi.updateTrade(TradeWindow::kTradeRequest);
    frames(25);
    ASSERT_EQ(request->visible(), 1);
    EXPECT_TRUE(hasText(pass(), "Partner"));
    click(centre(request->acceptButton()));
    EXPECT_EQ(answers(), std::vector<std::string>{call("hostTradeAnswer", {1})});
    frames(25);
    EXPECT_EQ(request->visible(), 0);

    recorder.clear();
    mi.updateTrade(TradeWindow::kTradeRequest);
    frames(25);
    click(centre(request->refuseButton()));
    EXPECT_EQ(answers(), std::vector<std::string>{call("hostTradeAnswer", {0})});
}

TEST_F(TradeTest, StartAndEndOfTheTrade) {
    records.setTradeOffer(true, 0, kSword, 0, 1);
    records.setTradeOffer(false, 2, kPotion, 0, 9);
    startTrade();
    EXPECT_EQ(trade->tradeActive(), 1);
    EXPECT_EQ(inventory->openState(), WindowBase::kOpen);
    InventoryModel* model = trade->inventoryModel();
    // The first argument of setTradeOffer picks the grid: true lands in TradeGrid1 and false in
    // TradeGrid2, at the same index as in the record.
    EXPECT_EQ(model->slot(InventoryModel::SlotArray::TradeGrid1, 0)->itemId(), kSword);
    EXPECT_EQ(model->slot(InventoryModel::SlotArray::TradeGrid2, 2)->amount(), 9);

    // Leaving the game cancels a trade under way.
    mi.leaveGame(2);
    EXPECT_EQ(answers(), std::vector<std::string>{call("hostTradeAnswer", {3})});
    frames(25);

    startTrade();
    // Here the host ends the trade, so the module must close both windows and forget that a trade
    // is active.
    mi.updateTrade(TradeWindow::kTradeEnd);
    frames(25);
    EXPECT_EQ(trade->visible(), 0);
    EXPECT_EQ(inventory->visible(), 0);
    EXPECT_EQ(trade->tradeActive(), 0);
    // Drops anything recorded while the trade ended, so the check below is about leaveGame alone:
    // with no active trade it must not send the cancel it sent above.
    recorder.clear();
    mi.leaveGame(2);
    EXPECT_TRUE(answers().empty());
}

// A typed amount is added to the offer and does not replace it. The player's money stays at 1000
// throughout, so the second limit is 1000 - 300 = 700, and 300 + 200 leaves 500 in the record.
TEST_F(TradeTest, MoneyAddsUpToWhatIsNotYetInTheTrade) {
    player().setMoney(1000);
    startTrade();
    click(centre(trade->moneyButton()));
    ASSERT_EQ(dialog->visible(), 1);
    EXPECT_EQ(dialog->ownerId(), TradeWindow::kWindowId);
    EXPECT_EQ(dialog->maximum(), 1000u);
    answerAmount("300");
    EXPECT_EQ(ownMoney(), 300);
    click(centre(trade->moneyButton()));
    EXPECT_EQ(dialog->maximum(), 700u);
    answerAmount("200");
    EXPECT_EQ(ownMoney(), 500);
    // No host call carries it: the host reads its record.
    EXPECT_TRUE(answers().empty());
}

TEST_F(TradeTest, ConfirmOnceAndCancel) {
    startTrade();
    click(centre(trade->confirmButton()));
    click(centre(trade->confirmButton()));
    EXPECT_EQ(answers(), std::vector<std::string>{call("hostTradeAnswer", {2})});
    // Both clicks sound although the second one sends nothing, so the sound is no sign that an
    // answer went out.
    EXPECT_EQ(clickSounds(), 2u);
    // After confirming, no money can be added.
    click(centre(trade->moneyButton()));
    EXPECT_EQ(dialog->visible(), 0);
    // Confirming closes the way to more money but not the way out: cancel still sends its 3 after
    // the 2.
    click(centre(trade->cancelButton()));
    EXPECT_EQ(answers(), (std::vector<std::string>{call("hostTradeAnswer", {2}),
                                                   call("hostTradeAnswer", {3})}));
    frames(25);
    EXPECT_EQ(trade->visible(), 0);
}

TEST_F(TradeTest, PremiumOnlyForTheOneWhoBeganAndWaitsForTheReply) {
    // The balance alone is not enough. SetUp has reset maySetPremium to 0, and that answer keeps
    // the dialog shut in the first half.
    hostAnswers().premiumBalance = 50;
    startTrade();
    // Not the one who began: the red notice, no dialog.
    moveTo(centre(trade->premiumButton()));
    // The notice is looked for by colour, outline and its place 24 left of the button, with any
    // text accepted, so its wording can change freely.
    const std::vector<DrawEntry> refused = pass();
    bool red = false;
    for (const DrawEntry& e : refused) {
        red |= e.outlined != 0 && e.mainColour == 0x0000FFu && e.x == trade->premiumButton().x - 24 && e.text[0] != '\0';
    }
    EXPECT_TRUE(red);
    click(centre(trade->premiumButton()));
    EXPECT_EQ(dialog->visible(), 0);

    // answerRequest reads these answers at the time of the call, so the change counts from the
    // next click without starting the trade again.
    hostAnswers().maySetPremium = 1;
    click(centre(trade->premiumButton()));
    ASSERT_EQ(dialog->visible(), 1);
    EXPECT_EQ(dialog->maximum(), 50u);
    recorder.clear();
    answerAmount("7");
    bool offered = false;
    // The offer leaves through hostRequest, the same call that carries the questions, as code 24
    // with 2 and the amount. The loop therefore searches for one matching call and does not
    // compare the whole list.
    for (const host::RecordedCall& c : recorder.callsOf("hostRequest")) {
        offered |= c.args[0].value == 24 && c.args[1].value == 2 && c.args[2].value == 7;
    }
    EXPECT_TRUE(offered);
    EXPECT_EQ(moduleValues().premiumPending, 1);

    // Until the reply neither confirm nor cancel answers.
    click(centre(trade->confirmButton()));
    click(centre(trade->cancelButton()));
    EXPECT_TRUE(answers().empty());
    EXPECT_TRUE(hasText(pass(), "\xD5\xFD\xD4\xDA\xBD\xBB\xBB\xA5\xD6\xD0\xA3\xAC\xC7\xEB"
                                "\xC9\xD4\xB5\xC8\xA3\xA1"));
    // The host's premium-currency reply, whatever it says, lets the trade go on.
    mi.postSystemNotice(191, 9, 0);
    // The reply clears the pending mark, and the confirm that was ignored a moment ago now goes
    // through.
    EXPECT_EQ(moduleValues().premiumPending, 0);
    click(centre(trade->confirmButton()));
    EXPECT_EQ(answers(), std::vector<std::string>{call("hostTradeAnswer", {2})});

    // After confirming no premium currency is offered either.
    click(centre(trade->premiumButton()));
    EXPECT_EQ(dialog->visible(), 0);
}

TEST_F(TradeTest, APartnerOfferThatOverfillsTheBagLocksTheTrade) {
    // Swords do not stack, so 40 of them take 40 cells, slots 15 to 54. The records are filled
    // first and loadPlayerItems then brings them into the module.
    for (int s = 15; s < 15 + 40; ++s) player().setItemAt(s, kSword, 0, 1);
    mi.loadPlayerItems(0);
    for (int k = 0; k < 10; ++k) records.setTradeOffer(true, k, kSword, 0, 1);
    startTrade();
    // 40 swords in the bag and 10 offered make 50, which still fits. The lock must come with the
    // next one, so this pins the limit from below.
    EXPECT_EQ(trade->overflowLock(), 0);

    put(55, kSword);  // 41 plus 10
    frames(1);
    EXPECT_EQ(trade->overflowLock(), 1);
    EXPECT_TRUE(hasText(pass(), "the other side's items."));
    // The offer taken back does not unlock it; only OK, which ends the trade.
    records.setTradeOffer(true, 9, 0, 0, 0);
    frames(1);
    // With one offer gone the count is 41 + 9 = 50 again, a number that did not lock before, so
    // the lock is kept as a state and not worked out anew from the counts.
    EXPECT_EQ(trade->overflowLock(), 1);
    click(centre(trade->confirmButton()));
    EXPECT_TRUE(answers().empty());
    click(centre(trade->overflowOkButton()));
    EXPECT_EQ(answers(), std::vector<std::string>{call("hostTradeAnswer", {3})});
}

TEST_F(TradeTest, ABagItemDroppedOnTheOwnOfferIsOffered) {
    put(15, kSword);
    put(16, kPotion, 20);
    startTrade();
    inventory->setShown(WindowBase::kOpen, 0);
    frames(25);
    // Bag cell 0 holds player slot 15, which is why the expected call below names 15. The added 16
    // moves the point from the cell's corner into the cell. Positions are read after the frames
    // that open the inventory.
    const Point sword{inventory->bagCellX(0) + 16, inventory->bagCellY(0) + 16};
    const Point target = centre(trade->ownCell(5));
    press(sword);
    // A move between press and release makes this a drag and not a click.
    moveTo({(sword.first + target.first) / 2, sword.second});
    release(target);
    frames(2);
    EXPECT_EQ(callsOf({"hostOfferTradeItem"}),
              std::vector<std::string>{call("hostOfferTradeItem", {15, 100})});

    // After confirming a drop offers nothing.
    recorder.clear();
    // Brings the trade window forward again after the drag began in the inventory, so the confirm
    // click reaches it.
    trade->setFrontRequest(1);
    frames(1);
    click(centre(trade->confirmButton()));
    press(sword);
    moveTo({(sword.first + target.first) / 2, sword.second});
    release(target);
    frames(2);
    // Both offer calls are checked, the one for an item and the one for an amount. The same drag
    // was accepted just before, so the silence comes from the confirmation.
    EXPECT_TRUE(callsOf({"hostOfferTradeItem", "hostOfferTradeAmount"}).empty());
}

}  // namespace
}  // namespace tolvaren::test
