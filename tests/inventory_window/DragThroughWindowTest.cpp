// Drags that start and end at the inventory window's own slots, inside the module's frame:
// moves, wearing, refusals, the amount question, the discard question and the grid.
#include <memory>

#include "inventory_window/InventoryTestSupport.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

using IW = InventoryWindow;

// A window without item containers under the release: the combination window's grid area.
class GridDropArea final : public WindowBase {
public:
    explicit GridDropArea(WindowManager& manager)
        : WindowBase(nullptr, 0, 0, 0, 0, 0.0f), manager_(manager) {}
    std::uint32_t windowId() const override { return 0xff7f0000u; }
    std::int32_t drawFrame(Renderer*) override {
        const InputState& in = inputState();
        if (in.mouseX < 100 && in.mouseY < 100 && manager_.itemDrag().dragging != 0 &&
            in.prevLeftDown != 0 && in.leftDown == 0) {
            ItemDrag::handleDragCommand(manager_, ItemDrag::kCommandPutIntoGrid, 0);
        }
        return 0;
    }

private:
    WindowManager& manager_;
};

int weaponWithoutRequirement() {
    return findItemId([](int id) {
        const ItemRecord r = ItemTable::instance().record(id);
        return r.equipCode() == 102 && !r.stackable() && IW::equipRequirementIndex(id) < 0;
    });
}

TEST_F(InventoryModuleTest, MovesAndWearingThroughTheSlots) {
    const int sword = weaponWithoutRequirement();
    ASSERT_GT(sword, 0);
    const int tool = 266;  // acts on the worn item: dropped on any worn slot
    put(15, kPotion, 30);
    put(16, sword, 1);
    put(17, kArrows, 200);
    put(18, tool, 1);

    drag(cell(0), cell(7));   // a stack inside the bag moves at once
    drag(cell(1), worn(0));   // a sword on the head is refused
    drag(cell(1), worn(1));   // and worn on the weapon slot
    drag(cell(2), worn(2));   // arrows are worn nowhere
    drag(cell(3), worn(3));   // the tool drops on any worn slot
    drag(cell(0), cell(0));   // on its own slot
    EXPECT_EQ(itemCalls(), (std::vector<std::string>{
                               "hostMoveItem 0 15 0 22",
                               "hostMoveItem 0 16 0 5",
                               "hostMoveItem 0 18 0 7",
                           }));
    EXPECT_EQ(manager->itemDrag().dragging, 0);
    for (int s : {15, 16, 17, 18}) EXPECT_EQ(slot(s)->dragged(), 0) << s;

    // A worn item goes back into the bag.
    recorder.clear();
    put(5, sword, 1);
    drag(worn(1), cell(9));
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostMoveItem 0 5 0 24"});
}

TEST_F(InventoryModuleTest, RefusalsAtTheBagAndTheWornSlots) {
    // Gloves of row 1 stay on while a tier-2 weapon is worn.
    const int gloves = itemOfSeries(34);
    const int weapon = itemOfSeries(13);
    ASSERT_GT(gloves, 0);
    ASSERT_GT(weapon, 0);
    put(5, weapon, 1);
    put(9, gloves, 1);
    drag(worn(5), cell(4));
    EXPECT_TRUE(itemCalls().empty());

    // A weapon whose level the player lacks is not worn.
    const int strong = itemOfSeries(17, 102);
    ASSERT_GT(strong, 0);
    put(15, strong, 1);
    player().setLevel(20);
    drag(cell(0), worn(1));
    EXPECT_TRUE(itemCalls().empty());

    // With every bag cell taken nothing is dropped on the bag, not even a swap.
    player().setLevel(70);
    for (int s = 15; s <= 64; ++s) player().setItemAt(s, kPotion, 0, 1);
    refresh();
    drag(cell(0), cell(1));
    drag(worn(1), cell(1));
    EXPECT_TRUE(itemCalls().empty());
    EXPECT_EQ(manager->itemDrag().dragging, 0);
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
}

TEST_F(InventoryModuleTest, StackSplitFromAQuickSlotAsksTheAmount) {
    put(2, kPotion, 40);
    // The quick slots belong to the menu bar, which starts this drag.
    const auto split = [&](const char* digits) {
        message(kMouseMove, 0, 300, 300);
        frames(1);
        message(kLeftDown, 1, 300, 300);
        ItemDrag::beginItemDrag(*manager, slot(2), InventoryModel::kPlayerKind);
        frames(1);
        release(cell(15).first, cell(15).second);
        EXPECT_EQ(dialog->openState(), WindowBase::kOpen);
        EXPECT_EQ(dialog->ownerId(), 0u);
        if (digits != nullptr) answerAmount(digits);
        frames(2);
    };
    split("12");
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostMoveItemAmount 0 2 0 30 12"});
    EXPECT_EQ(dialog->visible(), 0);

    recorder.clear();
    split("0");
    EXPECT_TRUE(itemCalls().empty());
    EXPECT_EQ(dialog->visible(), 0);
    EXPECT_EQ(slot(2)->dragged(), 0);

    // Arrows are refused in the quick slots only: out of one into the bag they split as any
    // stack.
    recorder.clear();
    put(2, kArrows, 500);
    split("500");
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostMoveItemAmount 0 2 0 30 500"});
}

TEST_F(InventoryModuleTest, DiscardAsksTheAmountThenTheQuestion) {
    put(15, kPotion, 30);
    put(16, kArrows, 1);
    drag(cell(0), discard());
    answerAmount("7");
    frames(1);
    ASSERT_EQ(box->openState(), WindowBase::kOpen);
    EXPECT_EQ(box->kind(), 4);
    EXPECT_EQ(box->subKind(), IW::kSubKindDiscard);
    EXPECT_STREQ(box->line(1), std::string(messageText(1024)).c_str());
    EXPECT_EQ(box->value(1), 15);
    EXPECT_EQ(box->value(2), kPotion);
    EXPECT_EQ(box->value(3), 7);
    EXPECT_TRUE(itemCalls().empty());

    // No: nothing.
    frames(1);
    const Button& no = box->secondButton();
    click(no.x + no.width / 2, no.y + no.height / 2);
    frames(2);
    EXPECT_EQ(box->visible(), 0);
    EXPECT_TRUE(itemCalls().empty());

    // Yes: the host is asked once.
    drag(cell(0), discard());
    answerAmount("9");
    frames(2);
    const Button& yes = box->firstButton();
    click(yes.x + yes.width / 2, yes.y + yes.height / 2);
    frames(3);
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostInventoryItemActionB 0 15 170 9"});
    EXPECT_EQ(box->visible(), 0);
}

TEST_F(InventoryModuleTest, BagItemsGoIntoTheGridAndReleasesElsewhereChangeNothing) {
    auto area = std::make_unique<GridDropArea>(*manager);
    manager->addWindow(area.get());
    const int sword = weaponWithoutRequirement();
    ASSERT_GT(sword, 0);
    put(15, sword, 1);
    put(16, kPotion, 30);
    drag(cell(0), {50, 50});
    ASSERT_EQ(grid.entryCount(), 1);
    EXPECT_EQ(grid.entry(0), slot(15));
    EXPECT_TRUE(slot(15)->isLocked());

    // Open ground: the drag ends and nothing is asked or sent.
    drag(cell(1), {300, 300});
    frames(3);
    EXPECT_EQ(manager->itemDrag().dragging, 0);
    EXPECT_EQ(slot(16)->dragged(), 0);
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
    EXPECT_TRUE(itemCalls().empty());
    // The sword in the grid is locked in the bag: it goes nowhere.
    drag(cell(0), cell(5));
    EXPECT_TRUE(itemCalls().empty());
    ItemDrag::partners() = ItemDrag::Partners{};
    mi.shutdown(0);
}

}  // namespace
}  // namespace tolvaren::test
