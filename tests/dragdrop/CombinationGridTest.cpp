// The combination grid's entries and what they do to the bag slots they came from.
#include <gtest/gtest.h>

#include <memory>

#include "items/CombinationGrid.h"
#include "items/InventoryModel.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"

namespace tolvaren::test {
namespace {

// Checks the grid against a real inventory model, without windows or drags. Adding an ingredient
// fills the next grid cell and reserves the amount in the bag slot, which stays busy and locked
// while its entry exists; the bag stack itself is not reduced. Reducing or removing goes by the
// grid cell, whose index is the number of the bag slot it came from. Entries and cells have to
// stay in step and without gaps, so most checks read both sides.
constexpr int kPotion = 170;  // stacks
constexpr int kSword = 1;     // does not stack
constexpr std::int32_t kBusyLocked = ItemSlot::kBusy | ItemSlot::kLocked;

class CombinationGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ItemTable::instance().record(kPotion).stackable());
        // Each slot gets its own number even while empty, because the grid's cells refer back to
        // bag slots by that number.
        for (int i = 0; i < InventoryModel::kCharacterSlotCount; ++i) bag(i)->setSlotItem(0, 0, i);
        grid.setInventoryModel(model.get());
    }
    ItemSlot* bag(int i) { return model->slot(InventoryModel::SlotArray::Player, i); }
    ItemSlot* cell(int i) { return model->slot(InventoryModel::SlotArray::CombinationGrid, i); }
    // The upper half of the item word carries a 5, which the grid cell has to take over along with
    // the id in the lower half.
    void put(int slot, int id, std::int32_t amount) {
        bag(slot)->setSlotItem(static_cast<std::uint32_t>(id) | 0x00050000u, amount, slot);
    }
    // Bag slots 20, 21, 22 in the grid with 2, 3 and 4 potions.
    void fillThree() {
        // The amounts differ, so a cell that has moved can be told apart by its amount as well as
        // by its slot number.
        for (int k = 0; k < 3; ++k) {
            put(20 + k, kPotion, 10);
            grid.addIngredient(bag(20 + k), 2 + k);
        }
        ASSERT_EQ(grid.entryCount(), 3);
    }

    // Declared before the grid, which is given a pointer to it: members are destroyed in reverse
    // order, so the model outlives the grid.
    std::unique_ptr<InventoryModel> model = std::make_unique<InventoryModel>();
    CombinationGrid grid;
};

TEST_F(CombinationGridTest, StartsEmptyInModeZeroWithoutTool) {
    const CombinationGrid fresh;
    EXPECT_EQ(fresh.entryCount(), 0);
    EXPECT_EQ(fresh.combineMode(), CombinationGrid::kModeRecipe);
    EXPECT_EQ(fresh.toolSlot(), CombinationGrid::kNoToolSlot);
    EXPECT_TRUE(fresh.gridSlots().empty());
    EXPECT_EQ(grid.gridSlots().size(), 15u);
    // The grid works on the model's own cells, not on a copy, so the tests can read its results
    // through cell().
    EXPECT_EQ(grid.gridSlots().data(), cell(0));
}

TEST_F(CombinationGridTest, AddingTwiceFromOneStackMakesOneEntry) {
    put(20, kPotion, 50);
    grid.addIngredient(bag(20), 5);
    EXPECT_EQ(grid.entryCount(), 1);
    EXPECT_EQ(grid.entry(0), bag(20));
    EXPECT_EQ(cell(0)->itemId(), kPotion);
    EXPECT_EQ(cell(0)->durabilityOrOptions(), 5);
    EXPECT_EQ(cell(0)->amount(), 5);
    EXPECT_EQ(cell(0)->index(), 20);
    EXPECT_EQ(bag(20)->flags(), kBusyLocked);
    EXPECT_EQ(bag(20)->reserved(), 5);
    EXPECT_EQ(bag(20)->availableAmount(), 45);

    // The second add finds the entry of the same bag slot and raises it from 5 to 8. The stack
    // stays at 50; only the reserve grows.
    grid.addIngredient(bag(20), 3);
    EXPECT_EQ(grid.entryCount(), 1);
    EXPECT_EQ(cell(0)->amount(), 8);
    EXPECT_EQ(bag(20)->reserved(), 8);
    EXPECT_EQ(bag(20)->amount(), 50);
    EXPECT_TRUE(cell(1)->isEmpty());
}

// Swords from slots 15 to 29 fill the 15 cells. The sword in slot 30 must be turned away before
// its slot is marked, since no entry would be there to unlock it later.
TEST_F(CombinationGridTest, FifteenthEntryIsTakenSixteenthIgnored) {
    for (int k = 0; k < 16; ++k) put(15 + k, kSword, 1);
    for (int k = 0; k < 15; ++k) grid.addIngredient(bag(15 + k), 1);
    EXPECT_EQ(grid.entryCount(), 15);
    EXPECT_EQ(cell(14)->index(), 29);
    grid.addIngredient(bag(30), 1);
    EXPECT_EQ(grid.entryCount(), 15);
    EXPECT_EQ(bag(30)->flags(), 0);
    EXPECT_EQ(bag(30)->reserved(), 0);
    EXPECT_EQ(grid.entry(15), nullptr);
}

TEST_F(CombinationGridTest, ReducingPartOfAnEntryKeepsItWithTheRestReserved) {
    put(20, kPotion, 50);
    grid.addIngredient(bag(20), 8);
    // The cell is passed, not the bag slot. 8 less 3 leaves 5 on both sides, and the lock stays
    // because the entry does.
    grid.reduceIngredient(cell(0), 3);
    EXPECT_EQ(grid.entryCount(), 1);
    EXPECT_EQ(cell(0)->amount(), 5);
    EXPECT_EQ(cell(0)->itemId(), kPotion);
    EXPECT_EQ(bag(20)->reserved(), 5);
    EXPECT_EQ(bag(20)->flags(), kBusyLocked);
}

TEST_F(CombinationGridTest, ReducingAllOfAnEntryRemovesItAndMovesTheLaterOnesUp) {
    fillThree();
    // Taking the entry's full amount of 2 works as a removal, so the bag slot is unlocked too.
    grid.reduceIngredient(cell(0), 2);
    EXPECT_EQ(grid.entryCount(), 2);
    EXPECT_EQ(bag(20)->flags(), 0);
    EXPECT_EQ(bag(20)->reserved(), 0);
    // Entries 21 and 22 moved down one place, with their cells.
    EXPECT_EQ(grid.entry(0), bag(21));
    EXPECT_EQ(grid.entry(1), bag(22));
    EXPECT_EQ(cell(0)->index(), 21);
    EXPECT_EQ(cell(0)->amount(), 3);
    EXPECT_EQ(cell(1)->index(), 22);
    EXPECT_EQ(cell(1)->amount(), 4);
    EXPECT_TRUE(cell(2)->isEmpty());
    EXPECT_EQ(grid.entry(2), nullptr);
    // Moving an entry up must not touch its bag slot: the reserve and the lock stay as they were.
    EXPECT_EQ(bag(21)->reserved(), 3);
    EXPECT_EQ(bag(22)->flags(), kBusyLocked);
}

// Removal takes the whole entry whatever its amount. The entry before the gap keeps its place and
// only the later one moves.
TEST_F(CombinationGridTest, RemovingTheMiddleEntryClosesTheGap) {
    fillThree();
    grid.removeIngredient(cell(1));
    EXPECT_EQ(grid.entryCount(), 2);
    EXPECT_EQ(bag(21)->flags(), 0);
    EXPECT_EQ(bag(21)->reserved(), 0);
    EXPECT_EQ(cell(0)->index(), 20);
    EXPECT_EQ(cell(1)->index(), 22);
    EXPECT_EQ(cell(1)->amount(), 4);
    EXPECT_EQ(grid.entry(1), bag(22));
    EXPECT_TRUE(cell(2)->isEmpty());
}

TEST_F(CombinationGridTest, RemovingWhatTheGridDoesNotHoldChangesNothing) {
    // An empty grid: no entry to fall back on.
    grid.removeIngredient(cell(0));
    EXPECT_EQ(grid.entryCount(), 0);
    fillThree();
    // A slot number no entry carries.
    ItemSlot stray;
    // The stray slot holds the same potion as the entries but has the number 40, so a match by
    // item instead of by slot number would wrongly remove one.
    stray.setSlotItem(kPotion, 1, 40);
    grid.removeIngredient(&stray);
    grid.reduceIngredient(&stray, 1);
    grid.removeIngredient(nullptr);
    EXPECT_EQ(grid.entryCount(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(cell(k)->index(), 20 + k);
        EXPECT_EQ(bag(20 + k)->flags(), kBusyLocked);
    }
}

// The bag slot is a valid one from the fixture's model, so only the grid's missing model stops the
// add, and it has to do so before the slot is locked.
TEST_F(CombinationGridTest, WithoutAModelNothingHappens) {
    CombinationGrid loose;
    put(20, kPotion, 5);
    loose.addIngredient(bag(20), 2);
    EXPECT_EQ(loose.entryCount(), 0);
    EXPECT_EQ(bag(20)->flags(), 0);
}

}  // namespace
}  // namespace tolvaren::test
