// The bar's four quick slots: use with a right click, the mask question, drags out of them and
// drops on them, through mouse messages and the recorded host calls.
#include "tests/mainbar/MainBarTestSupport.h"

#include "items/ItemTable.h"

namespace tolvaren::test {
namespace {

// Cases act on the slots with mouse messages and judge the outcome by the recorded host calls,
// since a move or use is a request to the host. Numbers passed to put() and slot() are inventory
// slots, and the quick slots are the first of them.
class QuickSlotTest : public MainBarTest {
protected:
    Point quick(int k) { return centreOf(buttons().quickSlotButtons[k]); }
};

// Guards the item data the other cases lean on. Arrows do stack, so their refusal in
// DropsOnAQuickSlot must come from a rule of its own and not from stackability.
TEST_F(QuickSlotTest, ItemsTheCasesRelyOn) {
    const ItemTable& table = ItemTable::instance();
    EXPECT_TRUE(table.record(kPotion).stackable());
    EXPECT_FALSE(table.record(kPotion).notUsable());
    EXPECT_FALSE(table.record(kSword).stackable());
    EXPECT_TRUE(table.record(kArrows).stackable());
}

// The last two numbers are the slot's top left corner on the screen: 321 + 2 x 41 = 403 and 471 +
// 34 = 505.
TEST_F(QuickSlotTest, RightClickUsesTheSlotAtItsPlaceOnTheBar) {
    put(2, kPotion, 5);
    rightClick(quick(2));
    EXPECT_EQ(itemCalls(), std::vector<std::string>{call("hostItemAction", {0, 2, 403, 505})});
}

// The locked flag on the mask's slot is what counts as in use. Both answers reach the host, with 1
// or 0 as the third number, so \"no\" is also a call and not silence.
TEST_F(QuickSlotTest, ReturnCharmAsksFirstWhileAnotherMaskIsInUse) {
    put(2, kReturnCharm, 1);
    put(20, kMask, 1);
    slot(20)->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);

    struct Case {
        const char* answer;
        bool yes;
        std::string expected;
    };
    const Case cases[] = {
        {"yes", true, call("hostItemAction", {0, 2, 1, 0})},
        {"no", false, call("hostItemAction", {0, 2, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        recorder.clear();
        rightClick(quick(2));
        frames(2);
        EXPECT_TRUE(itemCalls().empty());
        ASSERT_EQ(box->visible(), 1);
        EXPECT_EQ(box->kind(), 2);
        EXPECT_EQ(box->subKind(), MainMenuBar::kSubKindMaskInUse);
        EXPECT_EQ(std::string(box->title()), text(627));
        EXPECT_EQ(std::string(box->text()), text(628));
        // The box carries the slot number, which the call made after the answer names again.
        EXPECT_EQ(box->value(1), 2);
        click(c.yes ? box->firstButton() : box->secondButton());
        frames(3);
        EXPECT_EQ(box->visible(), 0);
        EXPECT_EQ(itemCalls(), std::vector<std::string>{c.expected});
    }

    // Without the locked mask the charm is used at once.
    slot(20)->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kLocked);
    recorder.clear();
    rightClick(quick(2));
    EXPECT_EQ(itemCalls(), std::vector<std::string>{call("hostItemAction", {0, 2, 403, 505})});
}

TEST_F(QuickSlotTest, StackOutOfAQuickSlotAsksTheAmount) {
    put(2, kPotion, 20);
    openInventory();
    // bagCell() counts from the first bag cell, while the host call names the inventory slot, so
    // the offset is taken off here and slot 30 appears in the expected call.
    const Point cell30 = bagCell(30 - InventoryModel::kFirstBagSlot);

    // An amount of 0 closes the dialog without a call and leaves the stack where it was, which
    // lets the same drag be repeated below.
    drag(quick(2), cell30);
    answerAmount("0");
    frames(2);
    EXPECT_TRUE(itemCalls().empty());
    EXPECT_EQ(dialog->visible(), 0);

    drag(quick(2), cell30);
    answerAmount("7");
    frames(2);
    EXPECT_EQ(itemCalls(), std::vector<std::string>{call("hostMoveItemAmount", {0, 2, 0, 30, 7})});
}

// A refused drop makes no host call, while an accepted one sends the whole stack from slot 15 to
// slot 1 with no amount in the call.
TEST_F(QuickSlotTest, DropsOnAQuickSlot) {
    struct Case {
        const char* name;
        int item;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"arrows", kArrows, {}},
        {"strong arrows", kStrongArrows, {}},
        {"not stackable", kSword, {}},
        {"stackable and usable", kPotion, {call("hostMoveItem", {0, 15, 0, 1})}},
    };
    openInventory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(15, c.item, ItemTable::instance().record(c.item).stackable() ? 30 : 1);
        recorder.clear();
        drag(bagCell(0), quick(1));
        frames(2);
        EXPECT_EQ(itemCalls(), c.expected);
        // Refused or accepted, the drag must be over and the source slot's mark cleared, or the
        // next row would start with a drag still running.
        EXPECT_EQ(manager->itemDrag().dragging, 0);
        EXPECT_EQ(slot(15)->dragged(), 0);
    }
}

TEST_F(QuickSlotTest, IconsAndTheDraggedSlotsShade) {
    put(0, kPotion, 12);
    std::vector<DrawEntry> list = pass();
    EXPECT_FALSE(textsOf(list, "12").empty());

    // While the slot is dragged its icon is shaded by a 30 x 30 black box.
    press(quick(0));
    // The button is pressed and not released, so the drag is still under way when the next list is
    // taken.
    ASSERT_EQ(manager->itemDrag().dragging, 1);
    list = pass();
    bool shaded = false;
    for (const DrawEntry& e : list) {
        shaded = shaded || (e.surface == nullptr && e.text[0] == '\0' && e.x == 324 &&
                            e.y == kBarY + 37 && e.sourceRect.right == 30 &&
                            e.sourceRect.bottom == 30 && e.alpha == 144);
    }
    EXPECT_TRUE(shaded);
}

}  // namespace
}  // namespace tolvaren::test
