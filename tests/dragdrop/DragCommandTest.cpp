// Windows that are no item containers taking the dragged item (trade offer, combination grid,
// personal shop), and the discard button's question.
#include <string>
#include <vector>

#include "dragdrop/DragTestSupport.h"

namespace tolvaren::test {
namespace {

// Drags items by mouse or direct call onto windows that hold no item slots, and checks what
// reaches the host, the personal shop log and the combination grid. A release over a CommandWindow
// passes its command to ItemDrag, which forwards the item, adds a grid entry or refuses. The
// discard tests go further: the drop opens the amount dialog, and its answer either opens the
// message box or ends the matter. The recorder and the shop log keep growing within a test, so
// they are cleared before the drags whose calls are compared.
constexpr int kFreeModeTool = 3116;
// Like kTool, this item enters the grid only in the free mode, while item 3116 above is accepted
// before a test sets any mode.
constexpr int kClosingTool = 3124;

class DragCommandTest : public DragFixture {
protected:
    // A command other than the trade or the grid falls through to the shop area, so a new command
    // needs its own branch here.
    std::int32_t areaY(std::int32_t command) const {
        return command == ItemDrag::kCommandOfferTrade   ? kTradeY
               : command == ItemDrag::kCommandPutIntoGrid ? kGridAreaY
                                                          : kShopAreaY;
    }
    // A drag from a cell onto the command window's area.
    void dragToArea(Kind kind, int from, std::int32_t command) {
        // The areas start at x 10 and are 100 by 40, so x 50 and 20 below the top lies well
        // inside. Player slot 20, for example, is cell 11 of its row and is pressed at (240, 30).
        const auto [fx, fy] = cellOf(kind, from);
        dragMouse(fx, fy, 50, areaY(command) + 20);
    }
    // Host calls come first and shop entries after them, whatever order they were made in, so
    // expected lists must be grouped the same way.
    std::vector<std::string> allCalls() const {
        std::vector<std::string> out = moveCalls();
        out.insert(out.end(), shopLog().begin(), shopLog().end());
        return out;
    }
};

TEST_F(DragCommandTest, ItemsThatDoNotStackGoWithoutAQuestion) {
    put(player(20), kTool, 1);
    put(player(21), kSword, 1);
    put(player(22), kTool, 1);
    recorder.clear();
    dragToArea(kPlayerKind, 20, ItemDrag::kCommandOfferTrade);
    dragToArea(kPlayerKind, 21, ItemDrag::kCommandPutIntoGrid);
    dragToArea(kPlayerKind, 22, ItemDrag::kCommandPutIntoShop);
    // The grid drag adds no line here: it shows up only as a grid entry and a lock on bag slot 21.
    // The shop gets amount 0 for a piece that does not stack.
    EXPECT_EQ(allCalls(), (std::vector<std::string>{"hostOfferTradeItem 20 100", "addItemToShop 22 0"}));
    // This has to stop the test on failure, because the lines below read entry 0.
    ASSERT_EQ(grid.entryCount(), 1);
    EXPECT_EQ(grid.entry(0), player(21));
    EXPECT_EQ(gridSlot(0)->amount(), 1);
    EXPECT_TRUE(player(21)->isLocked());
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
    EXPECT_EQ(manager.itemDrag().dragging, 0);
}

TEST_F(DragCommandTest, RefusedItemsAndSources) {
    struct Case {
        const char* name;
        Kind kind;
        // Slot number within the container, which must have a cell in the fixture's rows: for the
        // player 0 to 5 and 15 to 30.
        int from;
        int id;
        std::int32_t command;
        bool locked;
    } cases[] = {
        {"whole item to the trade", kPlayerKind, 20, kWholeItem, ItemDrag::kCommandOfferTrade, false},
        {"whole item to the grid", kPlayerKind, 20, kWholeItem, ItemDrag::kCommandPutIntoGrid, false},
        {"whole item to the shop", kPlayerKind, 20, kWholeItem, ItemDrag::kCommandPutIntoShop, false},
        {"quick slot to the trade", kPlayerKind, 2, kTool, ItemDrag::kCommandOfferTrade, false},
        {"worn slot to the grid", kPlayerKind, 5, kSword, ItemDrag::kCommandPutIntoGrid, false},
        {"locked to the trade", kPlayerKind, 20, kTool, ItemDrag::kCommandOfferTrade, true},
        {"locked to the grid", kPlayerKind, 20, kPotion, ItemDrag::kCommandPutIntoGrid, true},
        {"companion A to the grid", kCompanionAKind, 15, kTool, ItemDrag::kCommandPutIntoGrid, false},
        {"companion A to the trade", kCompanionAKind, 15, kTool, ItemDrag::kCommandOfferTrade, false},
        {"companion A stack to the shop", kCompanionAKind, 15, kPotion, ItemDrag::kCommandPutIntoShop, false},
        {"grid item back into the grid", kGridKind, 0, kPotion, ItemDrag::kCommandPutIntoGrid, false},
        // Entries are sent to the host as the player's slot numbers.
        {"companion C cell to the grid", kCompanionCKind, 15, kTool, ItemDrag::kCommandPutIntoGrid, false},
        {"recipe tool in mode 0", kPlayerKind, 20, kTool, ItemDrag::kCommandPutIntoGrid, false},
        {"closing tool in mode 0", kPlayerKind, 20, kClosingTool, ItemDrag::kCommandPutIntoGrid, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemSlot* slot = slotOf(c.kind, c.from);
        // Items that stack get 10 pieces and others get one, so no case starts from an amount the
        // item could not have.
        put(slot, c.id, held(c.id, 10));
        slot->changeSlotFlags(c.locked ? ItemSlot::kSetFlags : ItemSlot::kClearFlags, ItemSlot::kLocked);
        recorder.clear();
        shopLog().clear();
        // Counted after the slot is filled, because the case that starts in the grid writes its
        // item straight into a grid slot instead of going through addIngredient.
        const std::int32_t entriesBefore = grid.entryCount();
        dragToArea(c.kind, c.from, c.command);
        idle();
        EXPECT_TRUE(allCalls().empty());
        EXPECT_EQ(grid.entryCount(), entriesBefore);
        EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
        EXPECT_EQ(manager.itemDrag().dragging, 0);
        EXPECT_EQ(slot->dragged(), 0);
        // Most cases reuse bag slot 20, so the item and the lock must both go before the next one.
        put(slot, 0, 0);
        slot->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kLocked);
    }
}

TEST_F(DragCommandTest, ToolsGoIntoTheGridOnlyInTheFreeMode) {
    put(player(20), kTool, 1);
    put(player(21), kClosingTool, 1);
    put(player(22), kFreeModeTool, 1);
    // Any other item goes in every mode; the two tools only in mode 1.
    dragToArea(kPlayerKind, 22, ItemDrag::kCommandPutIntoGrid);
    EXPECT_EQ(grid.entryCount(), 1);
    // The closing mode still refuses kTool, so the count stays at the one entry made before.
    grid.setCombineMode(CombinationGrid::kModeClosing);
    dragToArea(kPlayerKind, 20, ItemDrag::kCommandPutIntoGrid);
    EXPECT_EQ(grid.entryCount(), 1);
    grid.setCombineMode(CombinationGrid::kModeFree);
    dragToArea(kPlayerKind, 20, ItemDrag::kCommandPutIntoGrid);
    dragToArea(kPlayerKind, 21, ItemDrag::kCommandPutIntoGrid);
    // Entries line up in the order they were dragged: 3116 holds position 0, then kTool and
    // kClosingTool follow at 1 and 2.
    ASSERT_EQ(grid.entryCount(), 3);
    EXPECT_EQ(gridSlot(1)->itemId(), kTool);
    EXPECT_EQ(gridSlot(2)->itemId(), kClosingTool);
}

TEST_F(DragCommandTest, OffersAndShopFromAnotherContainerLeaveTheDragAsItIs) {
    put(companionA(15), kPotion, 20);
    put(companionA(16), kTool, 1);
    // Two slots and two commands make four drags. Each must be over before the next, since
    // beginItemDrag starts nothing while a drag is running.
    for (ItemSlot* slot : {companionA(15), companionA(16)}) {
        for (std::int32_t command : {ItemDrag::kCommandOfferTrade, ItemDrag::kCommandPutIntoShop}) {
            ItemDrag::beginItemDrag(manager, slot, kCompanionAKind);
            // Called directly, with no frame in between, so the state right after the command can
            // be seen. With dragMouse the release frame would already have ended the drag.
            ItemDrag::handleDragCommand(manager, command, 0);
            EXPECT_EQ(manager.itemDrag().dragging, 1);
            EXPECT_EQ(slot->dragged(), 1);
            // The release nothing took ends it.
            step(600, 500, 1);
            // The frame before held the button down, so this one counts as a release, at a point
            // outside the windows.
            step(600, 500, 0);
            EXPECT_EQ(manager.itemDrag().dragging, 0);
        }
    }
    EXPECT_TRUE(allCalls().empty());
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
}

TEST_F(DragCommandTest, DiscardButtonAsksTheAmountThenTheQuestion) {
    struct Case {
        int id;
        std::int32_t amount;
        const char* typed;
        std::int32_t shownAmount;  // the question's amount
    } cases[] = {
        {kPotion, 12, "4", 4},
        // An item that does not stack shows its own amount: its one piece.
        {kSword, 1, "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        put(player(20), c.id, c.amount);
        recorder.clear();
        // For the discard kind cellOf ignores the slot number and returns cell 22, the one after
        // the 22 player slots.
        dragCells(kPlayerKind, 20, kDiscardKind, 13);
        ASSERT_TRUE(dialogAsking());
        EXPECT_EQ(manager.itemDrag().dragAction, ItemDrag::kAskDiscard);
        idle();
        // The dialog's limit is the whole stack, 12 for the potions, and 1 for the sword.
        EXPECT_EQ(dialog->maximum(), static_cast<std::uint32_t>(c.id == kPotion ? c.amount : 1));
        answerAmount(c.typed);

        // The message box opens only once the amount is confirmed; typing 4 of 12 potions makes it
        // ask about 4.
        EXPECT_EQ(box->openState(), WindowBase::kOpen);
        EXPECT_EQ(box->frontRequest(), 1);
        EXPECT_EQ(box->kind(), 4);
        EXPECT_EQ(box->subKind(), MessageBoxWindow::kSubKindItem);
        EXPECT_EQ(box->result(), MessageBoxWindow::kNoAnswer);
        EXPECT_EQ(box->lineCount(), 3);
        EXPECT_STREQ(box->line(0), "");
        // The expected text is cut to 255 characters before the comparison, so a longer message
        // still matches.
        EXPECT_STREQ(box->line(1), std::string(messageText(1024)).substr(0, 255).c_str());
        EXPECT_STREQ(box->line(2), "");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(box->lineColour(i), 0xE1FFu);
        // The box carries what its answer will need: the bag slot, the item id and the chosen
        // amount.
        EXPECT_EQ(box->value(1), 20);
        EXPECT_EQ(box->value(2), c.id);
        EXPECT_EQ(box->value(3), c.shownAmount);
        // The dialog has given up its request for the front, which the box now holds.
        EXPECT_EQ(dialog->frontRequest(), 0);
        // The inventory window acts on the answer; the drag sends nothing.
        idle();
        idle();
        EXPECT_EQ(box->visible(), 1);
        EXPECT_TRUE(moveCalls().empty());
        EXPECT_EQ(manager.itemDrag().dragging, 0);
        // Nobody answers the box here, so it is closed by hand to let the next case start without
        // an open question.
        box->setShown(WindowBase::kClosed, 1);
        idle();
    }
}

TEST_F(DragCommandTest, DiscardQuestionCancelledOrZeroAsksNothing) {
    put(player(20), kPotion, 12);
    // The first pass confirms an amount of 0 with OK, the second presses Cancel; neither may lead
    // to the message box.
    for (bool ok : {true, false}) {
        dragCells(kPlayerKind, 20, kDiscardKind, 13);
        ASSERT_TRUE(dialogAsking());
        answerAmount("0", ok);
        idle();
        EXPECT_EQ(box->openState(), WindowBase::kClosed);
    }
}

TEST_F(DragCommandTest, LockedAfterTheQuestionRefusesTheDiscard) {
    put(player(20), kPotion, 12);
    dragCells(kPlayerKind, 20, kDiscardKind, 13);
    ASSERT_TRUE(dialogAsking());
    // The lock arrives while the dialog is open, after the drop was accepted. The slot's state
    // therefore has to be checked again when the amount is confirmed, not just at the drop.
    player(20)->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
    answerAmount("3");
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
}

}  // namespace
}  // namespace tolvaren::test
