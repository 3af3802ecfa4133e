/*
 * Keeps two parallel lists, the grid cells and the bag slots they came from, with entryCount_
 * giving the number of leading places in use. Adding tops up a matching place or fills the next
 * one, removing closes the gap, and a changed cell amount is repeated as the bag slot's reserved
 * amount. Entries are matched by slot number and not by item, so two stacks of one item take two
 * places. The bag slots are only pointed to, so they have to outlive their entries.
 */
#include "items/CombinationGrid.h"

#include "items/InventoryModel.h"
#include "items/ItemSlot.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kBusyAndLocked = ItemSlot::kBusy | ItemSlot::kLocked;

// Every field of from, as the entries move down one place.
void takeOver(ItemSlot& to, const ItemSlot& from) {
    to.setSlotItem(from.itemWord(), from.amount(), from.index());
    // Clearing every flag first keeps a bit of the entry that was here before from surviving the
    // set that follows.
    to.changeSlotFlags(ItemSlot::kClearFlags, ~0);
    to.changeSlotFlags(ItemSlot::kSetFlags, from.flags());
    to.setReserved(from.reserved());
    to.setDragged(from.dragged());
}

void empty(ItemSlot& slot) {
    slot.clear();
    slot.changeSlotFlags(ItemSlot::kClearFlags, ~0);
    slot.setReserved(0);
    slot.setDragged(0);
}

// Written back into its own storage, which also drops any binding to a host record.
void rewriteOwnItem(ItemSlot& slot) { slot.setSlotItem(slot.itemWord(), slot.amount(), slot.index()); }

}  // namespace

std::span<ItemSlot> CombinationGrid::gridSlots() const {
    if (inventory_ == nullptr) return {};
    return inventory_->slots(InventoryModel::SlotArray::CombinationGrid);
}

ItemSlot* CombinationGrid::entry(int i) const {
    return i >= 0 && i < entryCount_ ? entries_[i] : nullptr;
}

// Numbers are compared, not addresses, so any slot object with the same number finds the entry.
int CombinationGrid::findEntry(const ItemSlot* gridSlot) const {
    const std::span<ItemSlot> grid = gridSlots();
    if (gridSlot == nullptr || grid.empty()) return -1;
    for (int i = 0; i < entryCount_; ++i) {
        if (grid[static_cast<std::size_t>(i)].index() == gridSlot->index()) return i;
    }
    return -1;
}

void CombinationGrid::addIngredient(ItemSlot* bagSlot, std::int32_t amount) {
    const std::span<ItemSlot> grid = gridSlots();
    // This comes ahead of the search, so with 15 entries held an existing one is not topped up
    // either.
    if (bagSlot == nullptr || grid.empty() || entryCount_ >= kCapacity) return;

    for (int i = 0; i < entryCount_; ++i) {
        ItemSlot& cell = grid[static_cast<std::size_t>(i)];
        if (cell.index() != bagSlot->index()) continue;
        // Added as unsigned, so an overflow wraps instead of being undefined.
        const std::int32_t total = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(cell.availableAmount()) + static_cast<std::uint32_t>(amount));
        cell.setSlotItem(bagSlot->itemWord(), total, bagSlot->index());
        rewriteOwnItem(*bagSlot);
        // The reservation is the whole total, not the part just added: 3 in the grid and 2 more
        // make 5 in both places.
        bagSlot->setReserved(total);
        return;
    }

    // entryCount_ is also the index of the first free place.
    ItemSlot& cell = grid[static_cast<std::size_t>(entryCount_)];
    cell.setSlotItem(bagSlot->itemWord(), amount, bagSlot->index());
    bagSlot->changeSlotFlags(ItemSlot::kSetFlags, kBusyAndLocked);
    rewriteOwnItem(*bagSlot);
    bagSlot->setReserved(amount);
    entries_[entryCount_] = bagSlot;
    ++entryCount_;
}

void CombinationGrid::removeIngredient(ItemSlot* gridSlot) {
    // Looked up before anything changes, since gridSlot may be the very cell that is emptied
    // below.
    const int found = findEntry(gridSlot);
    if (found < 0) return;
    const std::span<ItemSlot> grid = gridSlots();

    empty(grid[static_cast<std::size_t>(found)]);
    if (ItemSlot* bag = entries_[found]) {
        bag->changeSlotFlags(ItemSlot::kClearFlags, kBusyAndLocked);
        bag->setReserved(0);
    }
    // With entries A, B, C and B taken out, C moves to place 1 and place 2 is emptied. The count
    // drops last because the loop and the emptying of the tail still need the old one.
    for (int i = found; i + 1 < entryCount_; ++i) {
        takeOver(grid[static_cast<std::size_t>(i)], grid[static_cast<std::size_t>(i + 1)]);
        entries_[i] = entries_[i + 1];
    }
    empty(grid[static_cast<std::size_t>(entryCount_ - 1)]);
    entries_[entryCount_ - 1] = nullptr;
    --entryCount_;
}

void CombinationGrid::reduceIngredient(ItemSlot* gridSlot, std::int32_t amount) {
    const int found = findEntry(gridSlot);
    if (found < 0 || amount < 0) return;
    // A found entry means the grid is not empty, as findEntry gives -1 without a model.
    ItemSlot& cell = gridSlots()[static_cast<std::size_t>(found)];
    // In 64 bits the difference cannot overflow. Taking 5 from 5 leaves 0 and removes the entry;
    // taking 3 leaves 2.
    const std::int64_t rest = static_cast<std::int64_t>(cell.amount()) - amount;
    if (rest <= 0) {
        removeIngredient(&cell);
        return;
    }
    const std::int32_t remaining = static_cast<std::int32_t>(rest);
    cell.setSlotItem(cell.itemWord(), remaining, cell.index());
    // The remembered bag slot: the grid only ever holds the player's own bag items.
    if (ItemSlot* bag = entries_[found]) bag->setReserved(remaining);
}

void CombinationGrid::clearGrid() {
    const std::span<ItemSlot> grid = gridSlots();
    for (int i = 0; i < entryCount_; ++i) {
        // Only the cells depend on the model; the bag slots are released through the kept pointers
        // even without one.
        if (!grid.empty()) empty(grid[static_cast<std::size_t>(i)]);
        if (ItemSlot* bag = entries_[i]) {
            bag->changeSlotFlags(ItemSlot::kClearFlags, kBusyAndLocked);
            bag->setReserved(0);
        }
        entries_[i] = nullptr;
    }
    entryCount_ = 0;
    if (combineMode_ != kModeRecipe && inventory_ != nullptr) {
        ItemSlot* tool = inventory_->slot(InventoryModel::SlotArray::Player, toolSlot_);
        // The lock is lifted only if the remembered slot still holds one of the two tools. With
        // kNoToolSlot the lookup gives null and nothing happens.
        if (tool != nullptr && (tool->itemId() == kClosingTool || tool->itemId() == kFreeTool)) {
            tool->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kLocked);
        }
    }
    toolSlot_ = kNoToolSlot;
}

}  // namespace tolvaren
