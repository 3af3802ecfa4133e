// The storage window through the module: items in the host's records, the window opened as the
// NPC pages open it, clicks on its cells and buttons, the amount typed into the shared dialog,
// and the host requests, notices and draw entries that come out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ItemDrag.h"
#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "storage/StorageTestSupport.h"

namespace tolvaren::test {
namespace {

constexpr int kPotion = 170;  // stacks
constexpr int kSword = 1;     // does not stack

// Tests put items in the bag or in the host's storage records, open a page with openStorage, click
// a cell or button and answer the amount dialog. The outcome is read from the recorder and from
// the request copies in hostSeen. openStorage clears the recorder but not hostSeen, so sounds and
// calls are counted from the opening while requests pile up over a whole test.
class StorageWindowTest : public StorageModuleTest {
protected:
    void SetUp() override {
        StorageModuleTest::SetUp();
        // The tests lean on these two facts of the item table, so a table that changed them fails
        // here and not in some later check.
        ASSERT_TRUE(ItemTable::instance().record(kPotion).stackable());
        ASSERT_FALSE(ItemTable::instance().record(kSword).stackable());
    }
    // Cells follow the order of the list, so clickCell(2) picks the third entry and not bag slot
    // 2.
    Point cell(int c) const { return centre(storage->cellButton(c)); }
    void clickCell(int c) { click(cell(c)); }
};

TEST_F(StorageWindowTest, DepositSendsOneRequestForTheChosenEntry) {
    put(15, kPotion, 40);
    put(40, kSword, 1);
    put(64, kPotion, 25);
    openStorage(StorageWindow::kPageDepositItems);
    // Bag slots 15, 40 and 64 are packed into entries 0, 1 and 2 with the gaps left out, so cell 2
    // is the stack of 25.
    ASSERT_EQ(storage->listCount(), 3);

    clickCell(2);
    ASSERT_EQ(dialog->visible(), 1);
    EXPECT_EQ(dialog->ownerId(), StorageWindow::kWindowId);
    EXPECT_EQ(std::string(dialog->caption()), text(188));
    EXPECT_EQ(dialog->maximum(), 25u);
    // More than the stack holds comes down to the stack.
    answerAmount("99");

    ASSERT_EQ(hostSeen().requests.size(), 1u);
    const Request& r = hostSeen().requests[0];
    EXPECT_EQ(requestU16(r, 0), 1);  // the first storage, deposit
    EXPECT_EQ(requestU16(r, 2), 3);  // entries in the list
    // After the two 16-bit header fields each entry takes 8 bytes, with its amount in the last
    // four. Entry 2 has it at 4 + 2 * 8 + 4 = 24.
    EXPECT_EQ(requestI32(r, 24), 25);
    // Entries that were not chosen must go out with amount 0, or the request would name more than
    // one item. Bytes 24 to 27 are the one exception.
    for (int i = 4; i < StorageWindow::kRequestBytes; ++i) {
        if (i < 24 || i >= 28) {
            EXPECT_EQ(r[i], 0) << "byte " << i;
        }
    }
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
    EXPECT_EQ(recorder.countOf("hostStorageItemRequest"), 1u);
}

TEST_F(StorageWindowTest, CancelAndZeroSendNothing) {
    put(15, kPotion, 40);
    openStorage(StorageWindow::kPageDepositItems);
    clickCell(0);
    cancelAmount();
    EXPECT_EQ(dialog->visible(), 0);
    // A cancelled dialog leaves the entry free to be chosen again. This time OK is clicked on 0,
    // which closes the dialog but is not sent.
    clickCell(0);
    answerAmount("0");
    frames(2);
    EXPECT_EQ(dialog->visible(), 0);
    EXPECT_TRUE(hostSeen().requests.empty());
    EXPECT_TRUE(storageCalls().empty());
}

TEST_F(StorageWindowTest, TheAmountStopsAtThirtyThousand) {
    put(15, kPotion, 45000);
    openStorage(StorageWindow::kPageDepositItems);
    clickCell(0);
    frames(1);
    // The maximum is the smaller of the stack and 30000: 25 for a stack of 25, but 30000 for this
    // one of 45000.
    EXPECT_EQ(dialog->maximum(), 30000u);
    answerAmount("45000");
    ASSERT_EQ(hostSeen().requests.size(), 1u);
    // Entry 0 has its amount at 4 + 0 * 8 + 4 = 8.
    EXPECT_EQ(requestI32(hostSeen().requests[0], 8), 30000);
}

TEST_F(StorageWindowTest, WholeMoveItemsAreNeverAskedFor) {
    for (int id : {742, 743, 744, 985, 986}) {
        SCOPED_TRACE(id);
        // Guards the choice of ids: for an item that skipsAmountEntry did not cover, the checks
        // below would prove nothing about this rule.
        ASSERT_EQ(skipsAmountEntry(id), 1);
        put(15, id, 1);
        openStorage(StorageWindow::kPageDepositItems);
        clickCell(0);
        frames(2);
        EXPECT_EQ(dialog->visible(), 0);
        // The click is taken, as its sound shows, yet it neither opens the dialog nor sends a
        // request.
        EXPECT_EQ(clickSounds(), 1u);
        EXPECT_TRUE(hostSeen().requests.empty());
        storage->setShown(WindowBase::kClosed, 1);
    }
}

TEST_F(StorageWindowTest, NothingMovesWhileTheSpecialEffectLasts) {
    put(15, kPotion, 5);
    // Bag and storage both hold a stack, so cell 0 has an entry on either page and the click is
    // not lost merely on an empty cell.
    records.setStorageItem(0, 0, kPotion, 0, 5);
    records.setSpecialEffectActive(1);
    for (std::int32_t page : {StorageWindow::kPageDepositItems, StorageWindow::kPageWithdrawItems}) {
        SCOPED_TRACE(page);
        openStorage(page);
        clickCell(0);
        frames(2);
        EXPECT_EQ(dialog->visible(), 0);
        // There is no sound either, unlike a withdrawal stopped by the full gauge, which still
        // clicks.
        EXPECT_EQ(clickSounds(), 0u);
        storage->setShown(WindowBase::kClosed, 1);
    }
}

TEST_F(StorageWindowTest, WithdrawNeedsThirtyMoney) {
    // Storage places 3 and 7 become list entries 0 and 1, so the sword is in cell 1.
    records.setStorageItem(0, 3, kPotion, 0, 12);
    records.setStorageItem(0, 7, kSword, 0, 1);
    struct Case {
        std::uint32_t money;
        bool sent;
    };
    // 29 is one short and 30 is just enough, so the limit itself still allows the withdrawal.
    for (const Case& c : {Case{29, false}, Case{30, true}}) {
        SCOPED_TRACE(c.money);
        // openStorage does not empty this list, and the checks below expect this pass's request at
        // index 0.
        hostSeen().requests.clear();
        player().setMoney(c.money);
        openStorage(StorageWindow::kPageWithdrawItems);
        ASSERT_EQ(storage->listCount(), 2);
        EXPECT_EQ(storage->listEntry(1).itemId(), kSword);
        clickCell(1);
        answerAmount("1");
        ASSERT_EQ(hostSeen().requests.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            const Request& r = hostSeen().requests[0];
            // Operation 2 is a withdrawal from the first storage; a deposit there is 1.
            EXPECT_EQ(requestU16(r, 0), 2);
            EXPECT_EQ(requestU16(r, 2), 2);
            // The chosen second entry has its amount at 4 + 8 + 4 = 16. The first entry's, at 4 +
            // 4 = 8, stays 0.
            EXPECT_EQ(requestI32(r, 4 + 8 + 4), 1);
            EXPECT_EQ(requestI32(r, 4 + 4), 0);
        } else {
            platform::ColorRef colour = 0;
            EXPECT_EQ(lastCentreNotice(&colour), text(418));
            EXPECT_EQ(colour, 0x0000FFu);
        }
        storage->setShown(WindowBase::kClosed, 1);
    }
}

TEST_F(StorageWindowTest, AFullGaugeBlocksWithdrawalsAndMarksEveryItem) {
    records.setStorageItem(0, 0, kPotion, 0, 12);
    // 100 is the blocking value: the click is answered with a notice, while at 99 the same click
    // opens the dialog.
    player().setGauge131(100);
    openStorage(StorageWindow::kPageWithdrawItems);
    clickCell(0);
    frames(1);
    EXPECT_EQ(dialog->visible(), 0);
    EXPECT_EQ(lastCentreNotice(), text(220));
    EXPECT_EQ(clickSounds(), 1u);
    // Mode 0 marks the one stored item over its cell: the overlay sprite or a red box.
    const Button& c0 = storage->cellButton(0);
    // The slot may hold no picture. The null test below matters then, because a null overlay would
    // equal the surface of any entry drawn without one and such an entry could be counted as a
    // mark.
    const DisplaySurface* overlay = mi.renderer()->imageSlot(149);
    int marks = 0;
    for (const DrawEntry& e : pass()) {
        // The fallback box is an entry with neither picture nor text at alpha 64. Only marks at
        // the cell's own corner are counted.
        const bool box = e.surface == nullptr && e.text[0] == '\0' && e.alpha == 64;
        marks += (box || (overlay != nullptr && e.surface == overlay)) && e.x == c0.x && e.y == c0.y;
    }
    EXPECT_EQ(marks, 1);

    player().setGauge131(99);
    clickCell(0);
    EXPECT_EQ(dialog->visible(), 1);
}

TEST_F(StorageWindowTest, TheSecondStorageOnlyWhenTheHostAllowsIt) {
    records.setStorageItem(0, 0, kPotion, 0, 12);
    records.setStorageItem(1, 0, kSword, 0, 1);
    records.setStorageItem(1, 1, kSword, 0, 1);
    openStorage(StorageWindow::kPageWithdrawItems);
    const Point tab2 = centre(storage->storageTab(1));

    moveTo(tab2);
    EXPECT_TRUE(hasText(pass(), text(898)));
    click(tab2);
    // The refused tab leaves the first storage chosen with its single entry; the second storage
    // would have given a count of 2.
    EXPECT_EQ(storage->storageChoice(), 0);
    EXPECT_EQ(storage->listCount(), 1);

    records.setSecondStorageAllowed(1);
    click(tab2);
    EXPECT_EQ(storage->storageChoice(), 1);
    frames(1);
    EXPECT_EQ(storage->listCount(), 2);
    EXPECT_FALSE(hasText(pass(), text(898)));

    // Deposits and withdrawals now name the second storage.
    clickCell(1);
    answerAmount("1");
    ASSERT_EQ(hostSeen().requests.size(), 1u);
    // The operation number joins storage and direction: 1 and 2 are deposit and withdrawal for the
    // first storage, 3 and 4 for the second.
    EXPECT_EQ(requestU16(hostSeen().requests[0], 0), 4);
    click(centre(storage->pageButtonA()));
    EXPECT_EQ(storage->storagePage(), StorageWindow::kPageDepositItems);
    put(15, kPotion, 3);
    clickCell(0);
    answerAmount("2");
    ASSERT_EQ(hostSeen().requests.size(), 2u);
    // Changing the page kept the second storage chosen, so this deposit goes out as 3 and not as
    // 1.
    EXPECT_EQ(requestU16(hostSeen().requests[1], 0), 3);

    click(centre(storage->storageTab(0)));
    EXPECT_EQ(storage->storageChoice(), 0);
}

TEST_F(StorageWindowTest, PageButtonsPairTheItemAndTheMoneyPages) {
    struct Case {
        std::int32_t from;
        bool buttonA;
        std::int32_t to;
    };
    // Pages 0 and 1 form one pair, 2 and 3 the other. Button A leads to the even page of the pair
    // and button B to the odd one: from 3, A gives 2 and B stays on 3.
    const Case cases[] = {
        {0, true, 0}, {1, true, 0}, {2, true, 2}, {3, true, 2},
        {0, false, 1}, {1, false, 1}, {2, false, 3}, {3, false, 3},
    };
    for (const Case& c : cases) {
        // The trace number is the page times ten, plus 1 for button A: 31 is page 3 with A, 20 is
        // page 2 with B.
        SCOPED_TRACE(c.from * 10 + (c.buttonA ? 1 : 0));
        openStorage(c.from);
        click(centre(c.buttonA ? storage->pageButtonA() : storage->pageButtonB()));
        EXPECT_EQ(storage->storagePage(), c.to);
        EXPECT_EQ(clickSounds(), 1u);
        storage->setShown(WindowBase::kClosed, 1);
    }
}

TEST_F(StorageWindowTest, MoneyPageDepositsWhatIsNotInTheTrade) {
    player().setMoney(1000);
    records.setTradeOwnMoney(200);
    put(15, kPotion, 3);
    openStorage(StorageWindow::kPageDepositMoney);
    click(centre(storage->moneyButton()));
    frames(1);
    // Money already laid in the trade cannot be deposited: 1000 - 200 = 800, and the 900 typed
    // next comes down to that.
    EXPECT_EQ(dialog->maximum(), 800u);
    answerAmount("900");
    EXPECT_EQ(storageCalls(), std::vector<std::string>{"hostDepositMoney 800"});

    // A bag item on this page asks for money too.
    recorder.clear();
    // The cell holds three potions, yet 5 goes through unchanged, because the amount here is money
    // and the stack does not limit it.
    clickCell(0);
    answerAmount("5");
    EXPECT_EQ(storageCalls(), std::vector<std::string>{"hostDepositMoney 5"});
    EXPECT_TRUE(hostSeen().requests.empty());
}

TEST_F(StorageWindowTest, SpecialPageListsTheItemInAHundredAmounts) {
    openStorage(StorageWindow::kPageSpecialItem);
    // Opening the page fills the scratch list, entry i with amount i + 1. The first, an inner and
    // the last entry are sampled: index 41 holds 42 and index 99 holds 100.
    EXPECT_EQ(storage->scrollGrid().itemCount, 100);
    for (int i : {0, 41, 99}) {
        const ItemSlot* s = model->slot(InventoryModel::SlotArray::ScratchList, i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->itemId(), StorageWindow::kSpecialItem);
        EXPECT_EQ(s->amount(), i + 1);
    }
    // Its cells take no clicks.
    clickCell(0);
    frames(1);
    EXPECT_EQ(dialog->visible(), 0);

    player().setMoney(70);
    click(centre(storage->moneyButton()));
    frames(1);
    // The player's money, 70, is the limit, but the amount leaves through its own host call and
    // not as a money deposit.
    EXPECT_EQ(dialog->maximum(), 70u);
    answerAmount("12");
    EXPECT_EQ(storageCalls(), std::vector<std::string>{"hostStorageSpecialAmount 12"});
}

TEST_F(StorageWindowTest, AnEntryThatLeftTheListIsNotSent) {
    put(15, kPotion, 4);
    put(16, kSword, 1);
    openStorage(StorageWindow::kPageDepositItems);
    // Cell 1 is the sword from slot 16. The dialog opens for it although it does not stack.
    clickCell(1);
    ASSERT_EQ(dialog->visible(), 1);
    // The refresh takes the sword away while the dialog is open.
    put(16, 0, 0);
    // The chosen item is looked for again in the current list before sending; with the sword gone
    // there is no entry to put the amount in.
    answerAmount("1");
    EXPECT_TRUE(hostSeen().requests.empty());

    // Moved to another position, the chosen item is still the one sent.
    put(16, kSword, 1);
    clickCell(1);
    // Without the potion the sword moves from entry 1 to entry 0, so the list count is 1 and the
    // amount lies at 4 + 4 = 8. The index remembered from the click would now point past the end.
    put(15, 0, 0);
    answerAmount("1");
    ASSERT_EQ(hostSeen().requests.size(), 1u);
    EXPECT_EQ(requestU16(hostSeen().requests[0], 2), 1);
    EXPECT_EQ(requestI32(hostSeen().requests[0], 8), 1);
}

TEST_F(StorageWindowTest, ClosingTellsTheHostOnce) {
    openStorage(StorageWindow::kPageWithdrawItems);
    click(centre(storage->closeButton()));
    // The window takes some frames to leave the screen, and running 25 also gives a repeated
    // closing call time to show up.
    frames(25);
    EXPECT_EQ(storage->visible(), 0);
    EXPECT_EQ(storageCalls(), std::vector<std::string>{"hostStorageClosed"});
    EXPECT_EQ(clickSounds(), 1u);
}

TEST_F(StorageWindowTest, TheLockIsShownAndExplained) {
    openStorage(StorageWindow::kPageWithdrawItems);
    DisplaySurface* lockPicture = mi.renderer()->imageSlot(129);
    auto lockDrawn = [&](const std::vector<DrawEntry>& entries) {
        for (const DrawEntry& e : entries) {
            // The lock belongs 21 right and 45 down from the window's corner; checking the place
            // keeps the same picture drawn elsewhere from counting.
            if (e.surface == lockPicture && e.x == storage->x() + 21 && e.y == storage->y() + 45) return true;
        }
        return false;
    };
    moveTo(centre(storage->lockInfoButton()));
    std::vector<DrawEntry> entries = pass();
    EXPECT_FALSE(lockDrawn(entries));
    char first[kTextLineBytes];
    // splitLines fills an array of rows, so &first passes the single buffer as an array of one and
    // just the first row of message 952 is kept.
    splitLines(messageText(952), &first, 1);
    EXPECT_TRUE(hasText(entries, first));

    // The window is not reopened and the pointer stays on the button: the next pass alone must
    // pick the flag up, draw the lock and change the hint from 952 to 953.
    records.setSecondPasswordFlags(0x10000);
    entries = pass();
    EXPECT_TRUE(lockDrawn(entries));
    EXPECT_TRUE(hasText(entries, text(953)));
    EXPECT_FALSE(hasText(entries, first));
}

TEST_F(StorageWindowTest, ItemsAreShownWithTheirTooltips) {
    put(15, kPotion, 4);
    openStorage(StorageWindow::kPageDepositItems);
    const std::string name = itemName(kPotion - 1);
    // An empty name would make the searches below say nothing about the tooltip.
    ASSERT_FALSE(name.empty());
    EXPECT_FALSE(hasText(pass(), name));
    moveTo(cell(0));
    EXPECT_TRUE(hasText(pass(), name));
    // The list has one entry, so cell 1 is empty and the name must disappear again.
    moveTo(cell(1));
    EXPECT_FALSE(hasText(pass(), name));
}

}  // namespace
}  // namespace tolvaren::test
