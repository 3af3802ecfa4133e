// Drops between item containers, by mouse over stand-in item windows: what goes to the host at
// once, what asks for an amount first, and what is refused.
#include <string>
#include <vector>

#include "dragdrop/DragTestSupport.h"

namespace tolvaren::test {
namespace {

// Runs drops between item slots through real mouse frames and checks the three possible outcomes:
// a host call at once, an amount question, or nothing. A table of DropCase rows feeds one
// parameterised test, which fills the two slots, drags between their cells and compares the
// recorded calls and the dialog state. The single tests after it cover what the table cannot
// express: items returning from the grid and the shop, a release over no window, the icon drawn
// during a drag, and commands given without a drag.
constexpr int kNoAsk = -1;

struct DropCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    Kind fromKind;
    int from;
    int fromId;
    Kind toKind;
    int to;
    // 0 leaves the target as it is. In the case dropped on its own slot, source and target are the
    // same slot, and writing the target would wipe the dragged item.
    int toId;
    std::vector<std::string> calls;  // host calls at the drop
    int askedAction;                 // dragAction of the amount question, or kNoAsk
    std::int32_t lockedSide = 0;     // 1: the dragged slot is locked, 2: the target
};

class DropRulesTest : public DragFixture, public ::testing::WithParamInterface<DropCase> {};

// A row passes when the calls match and the dialog is either closed or asking with the expected
// action. A row that asks must list no calls, because the question alone may send nothing.
TEST_P(DropRulesTest, DropGoesToTheHostAsksOrIsRefused) {
    const DropCase& c = GetParam();
    // slotOf and dragCells take the same kind and number, so the slot filled here is the one under
    // the mouse later.
    ItemSlot* source = slotOf(c.fromKind, c.from);
    ItemSlot* target = slotOf(c.toKind, c.to);
    // Stacks are 50 pieces at the source and 3 at the target; an item that does not stack gets one
    // piece on either side.
    put(source, c.fromId, held(c.fromId, 50));
    if (c.toId != 0) put(target, c.toId, held(c.toId, 3));
    if (c.lockedSide == 1) source->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
    if (c.lockedSide == 2) target->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
    // The calls compared below must come from the drag alone.
    recorder.clear();

    dragCells(c.fromKind, c.from, c.toKind, c.to);

    EXPECT_EQ(moveCalls(), c.calls);
    // No row expects a shop call: shop stacks stop at the question and the other shop item is
    // refused.
    EXPECT_TRUE(shopLog().empty());
    // The drag is over in the frame of the release, question or not.
    EXPECT_EQ(manager.itemDrag().dragging, 0);
    EXPECT_EQ(source->dragged(), 0);
    if (c.askedAction == kNoAsk) {
        EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
    } else {
        EXPECT_TRUE(dialogAsking());
        EXPECT_EQ(manager.itemDrag().dragAction, c.askedAction);
        // The dragged slot stays recorded after dragging is back to 0, because the answer to the
        // question still refers to it.
        EXPECT_EQ(manager.itemDrag().draggedSlot, source);
        EXPECT_STREQ(dialog->caption(), std::string(messageText(188)).c_str());
        // The dialog is open as soon as the drop is made, but its visibility is checked after one
        // more frame, as answerAmount does too.
        idle();
        EXPECT_EQ(dialog->visible(), 1);
        EXPECT_EQ(dialog->frontRequest(), 1);
        EXPECT_TRUE(moveCalls().empty());
    }
}

// The numbers after the name are source kind, source slot, target kind and target slot. "1 16 0
// 21" moves companion A's slot 16 to the player's slot 21, and kind 6 is companion C.
const std::string kMove = "hostMoveItem ";

// A row with neither calls nor an action is a refusal. The source matters as much as the item: 50
// potions dragged from bag slot 20 to 30 give "0 20 0 30" at once, while the same stack from quick
// slot 2 to 30 asks for an amount. The optional last number locks the source (1) or the target
// (2).
INSTANTIATE_TEST_SUITE_P(
    Rules, DropRulesTest,
    ::testing::Values(
        DropCase{"StackWithinTheBagMovesAtOnce", kPlayerKind, 20, kPotion, kPlayerKind, 30, 0,
                 {kMove + "0 20 0 30"}, kNoAsk},
        DropCase{"StackFromAQuickSlotToTheBagAsks", kPlayerKind, 2, kPotion, kPlayerKind, 30, 0,
                 {}, ItemDrag::kMoveAmount},
        DropCase{"ArrowsIntoAQuickSlotAreRefused", kPlayerKind, 20, kArrows, kPlayerKind, 1, 0,
                 {}, kNoAsk},
        DropCase{"ArrowsIntoTheBagMove", kPlayerKind, 20, kArrows, kPlayerKind, 25, 0,
                 {kMove + "0 20 0 25"}, kNoAsk},
        DropCase{"QuickSlotRefusalsOfTheAmountPathDoNotApplyHere", kPlayerKind, 20, kQuickRefused,
                 kPlayerKind, 1, 0, {kMove + "0 20 0 1"}, kNoAsk},
        DropCase{"GearGoesToAnyWornSlotTheHostDecides", kPlayerKind, 20, kSword, kPlayerKind, 4, 0,
                 {kMove + "0 20 0 4"}, kNoAsk},
        DropCase{"WornSwordOntoCompanionAIsRefused", kPlayerKind, 5, kSword, kCompanionAKind, 15,
                 0, {}, kNoAsk},
        DropCase{"SwordIntoTheCompanionsWornSlotIsRefused", kPlayerKind, 20, kSword,
                 kCompanionAKind, 5, 0, {}, kNoAsk},
        DropCase{"PotionFromTheBagToCompanionAAsks", kPlayerKind, 20, kPotion, kCompanionAKind,
                 15, 0, {}, ItemDrag::kMoveAmount},
        DropCase{"OtherItemToCompanionAMovesAtOnce", kPlayerKind, 20, kTool, kCompanionAKind, 16,
                 0, {kMove + "0 20 1 16"}, kNoAsk},
        DropCase{"CompanionAGearBackToThePlayer", kCompanionAKind, 16, kSword, kPlayerKind, 21, 0,
                 {kMove + "1 16 0 21"}, kNoAsk},
        DropCase{"DroppedOnItsOwnSlot", kPlayerKind, 20, kPotion, kPlayerKind, 20, 0, {}, kNoAsk},
        DropCase{"SwapWithinTheBag", kPlayerKind, 20, kSword, kPlayerKind, 21, kTool,
                 {kMove + "0 20 0 21"}, kNoAsk},
        DropCase{"OntoAnItemMovedWholeIsRefused", kPlayerKind, 20, kPotion, kPlayerKind, 21,
                 kWholeItem, {}, kNoAsk},
        DropCase{"ItemMovedWholeLeavesNoContainer", kPlayerKind, 20, kWholeItem, kCompanionAKind,
                 15, 0, {}, kNoAsk},
        DropCase{"LockedSourceGoesNowhere", kPlayerKind, 20, kPotion, kPlayerKind, 30, 0, {},
                 kNoAsk, 1},
        DropCase{"LockedTargetTakesNothing", kPlayerKind, 20, kPotion, kPlayerKind, 30, 0, {},
                 kNoAsk, 2},
        DropCase{"CompanionCIntoCompanionAIsRefused", kCompanionCKind, 15, kTool, kCompanionAKind,
                 15, 0, {}, kNoAsk},
        DropCase{"CompanionAIntoCompanionCIsRefused", kCompanionAKind, 15, kTool,
                 kCompanionCKind, 15, 0, {}, kNoAsk},
        DropCase{"WithinCompanionC", kCompanionCKind, 15, kTool, kCompanionCKind, 16, 0,
                 {kMove + "6 15 6 16"}, kNoAsk},
        DropCase{"OtherItemFromTheBagIntoCompanionC", kPlayerKind, 20, kTool, kCompanionCKind, 16,
                 0, {kMove + "0 20 6 16"}, kNoAsk},
        DropCase{"StackFromTheBagIntoCompanionCAsks", kPlayerKind, 20, kPotion, kCompanionCKind,
                 17, 0, {}, ItemDrag::kMoveToCompanionC},
        DropCase{"StackMovedWholeIntoCompanionCAsksNothing", kPlayerKind, 20, kWholeItem,
                 kCompanionCKind, 17, 0, {}, kNoAsk},
        DropCase{"StackFromCompanionCToTheBagAsks", kCompanionCKind, 15, kPotion, kPlayerKind, 25,
                 0, {}, ItemDrag::kMoveFromCompanionC},
        DropCase{"BagItemOntoTheDiscardButtonAsks", kPlayerKind, 20, kSword, kDiscardKind, 13, 0,
                 {}, ItemDrag::kAskDiscard},
        DropCase{"QuickSlotItemOntoTheDiscardButtonIsRefused", kPlayerKind, 1, kTool,
                 kDiscardKind, 13, 0, {}, kNoAsk},
        DropCase{"GridStackBackToTheBagAsks", kGridKind, 0, kPotion, kPlayerKind, 25, 0, {},
                 ItemDrag::kTakeFromGrid},
        DropCase{"GridItemToAQuickSlotIsRefused", kGridKind, 0, kPotion, kPlayerKind, 2, 0, {},
                 kNoAsk},
        DropCase{"ShopStackBackToTheBagAsks", kShopKind, 3, kPotion, kPlayerKind, 25, 0, {},
                 ItemDrag::kTakeFromShop},
        DropCase{"ShopItemToCompanionAIsRefused", kShopKind, 3, kTool, kCompanionAKind, 15, 0, {},
                 kNoAsk}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// Items of the grid and the shop that do not stack go back without a question.
TEST_F(DragFixture, GridAndShopItemsThatDoNotStackGoBackAtOnce) {
    put(player(20), kTool, 1);
    put(player(21), kPotion, 30);
    // The ingredients are added directly, so the grid starts with bag slot 20 as entry 0 and bag
    // slot 21 as entry 1.
    grid.addIngredient(player(20), 1);
    grid.addIngredient(player(21), 6);
    ASSERT_EQ(grid.entryCount(), 2);
    dragCells(kGridKind, 0, kPlayerKind, 26);
    EXPECT_EQ(grid.entryCount(), 1);
    // The item was dropped on bag cell 26, yet it is slot 20, where the entry came from, that
    // loses its lock.
    EXPECT_EQ(player(20)->flags(), 0);
    // The remaining ingredient moves up to position 0. A grid slot's index holds the bag slot it
    // came from, hence 21 and not 0.
    EXPECT_EQ(gridSlot(0)->index(), 21);
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);

    put(shopSlot(3), kTool, 1);
    dragCells(kShopKind, 3, kPlayerKind, 27);
    // Shop slot 3, amount 0, bag slot 27: here the drop cell does matter, and 0 is passed for an
    // item that does not stack.
    EXPECT_EQ(shopLog(), std::vector<std::string>{"takeItemFromShop 3 0 27"});
    EXPECT_TRUE(moveCalls().empty());
}

TEST_F(DragFixture, ReleaseOutsideEveryWindowChangesNothing) {
    put(player(20), kPotion, 40);
    put(player(2), kSword, 1);
    recorder.clear();
    for (Kind kind : {kPlayerKind}) {
        // One drag starts in the bag and one in a quick slot.
        for (int from : {20, 2}) {
            const auto [fx, fy] = cellOf(kind, from);
            dragMouse(fx, fy, 600, 500);
            EXPECT_EQ(manager.itemDrag().dragging, 0);
            EXPECT_EQ(player(from)->dragged(), 0);
        }
    }
    // One more frame, so that a dialog or box opened late would still be noticed.
    idle();
    EXPECT_TRUE(moveCalls().empty());
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
    EXPECT_EQ(player(20)->amount(), 40);
}

TEST_F(DragFixture, DraggedItemIsDrawnAboveEveryWindowUntilTheRelease) {
    put(player(20), kPotion, 40);
    const auto [fx, fy] = cellOf(kPlayerKind, 20);
    // The mouse first rests on the cell with the button up, so that the next frame counts as a
    // fresh press, which is what starts a drag.
    step(fx, fy, 0);
    step(fx, fy, 1);
    ASSERT_EQ(manager.itemDrag().dragging, 1);
    EXPECT_EQ(manager.itemDrag().draggedSlot, player(20));
    EXPECT_EQ(player(20)->dragged(), 1);
    EXPECT_EQ(manager.itemDrag().dragSourceKind, kPlayerKind);

    step(250, 200, 1);
    const DisplaySurface* sheet = renderer.imageSlot(7);
    const DrawEntry* icon = nullptr;
    // The upper 16 bits of an entry's key are compared as its layer, and the icon's must exceed
    // the highest found among the other entries.
    std::uint32_t highestOther = 0;
    for (int i = 0; i < renderer.entryCount(); ++i) {
        const DrawEntry* e = renderer.entry(i);
        if (e->surface == sheet) {
            EXPECT_EQ(icon, nullptr) << "one icon";
            icon = e;
        } else {
            highestOther = std::max(highestOther, e->key >> 16);
        }
    }
    ASSERT_NE(icon, nullptr);
    // The icon's corner sits 15 pixels left of and above the mouse: (250, 200) gives (235, 185).
    EXPECT_EQ(icon->x, 250 - 15);
    EXPECT_EQ(icon->y, 200 - 15);
    EXPECT_GT(icon->key >> 16, highestOther);

    // Another press while dragging starts nothing new.
    ItemDrag::beginItemDrag(manager, player(21), kCompanionAKind);
    EXPECT_EQ(manager.itemDrag().draggedSlot, player(20));
    EXPECT_EQ(player(21)->dragged(), 0);

    step(600, 500, 0);
    EXPECT_EQ(manager.itemDrag().dragging, 0);
    // Each step sends out the previous draw list first, so the entries checked next belong to a
    // frame that began after the drag had ended.
    step(600, 500, 0);
    for (int i = 0; i < renderer.entryCount(); ++i) EXPECT_NE(renderer.entry(i)->surface, sheet);
}

TEST_F(DragFixture, DropsAndCommandsWithoutADragDoNothing) {
    put(player(20), kPotion, 40);
    // The slot holds an item and is not locked, so the missing drag is what makes these calls do
    // nothing.
    ItemDrag::dropItem(manager, player(20), kPlayerKind);
    ItemDrag::handleDragCommand(manager, ItemDrag::kCommandOfferTrade, 0);
    ItemDrag::handleDragCommand(manager, ItemDrag::kCommandConfirmDiscard, 5);
    idle();
    EXPECT_TRUE(moveCalls().empty());
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
}

}  // namespace
}  // namespace tolvaren::test
