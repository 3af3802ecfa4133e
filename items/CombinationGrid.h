// The combination window's ingredient grid: up to 15 entries, each a copy of a player's bag
// item with the amount put in. The bag slot itself stays where it is, busy and locked, with the
// amount in the grid reserved, so the bag shows only the rest. The grid cells are the inventory
// model's combination-grid slots (container kind 3); entry i and grid slot i belong together.
#pragma once

#include <cstdint>
#include <span>

namespace tolvaren {

class InventoryModel;
class ItemSlot;

class CombinationGrid {
public:
    static constexpr int kCapacity = 15;
    static constexpr std::int32_t kNoToolSlot = -1;
    // combineMode: the tool item that opened the window.
    static constexpr std::int32_t kModeRecipe = 0;     // item 357
    static constexpr std::int32_t kModeFree = 1;       // item 3116: tools may go into the grid
    static constexpr std::int32_t kModeClosing = 2;    // item 3124
    static constexpr int kFreeTool = 3116;
    static constexpr int kClosingTool = 3124;

    CombinationGrid() = default;
    explicit CombinationGrid(InventoryModel* inventory) : inventory_(inventory) {}
    CombinationGrid(const CombinationGrid&) = delete;
    CombinationGrid& operator=(const CombinationGrid&) = delete;

    void setInventoryModel(InventoryModel* inventory) { inventory_ = inventory; }
    InventoryModel* inventoryModel() const { return inventory_; }

    // Puts amount of the bag slot's item into the grid: onto the entry that already came from
    // the same slot number, else as a new entry. Nothing once 15 entries are held.
    void addIngredient(ItemSlot* bagSlot, std::int32_t amount);
    // Takes the entry with gridSlot's slot number out entirely and gives its bag slot back;
    // the later entries move down one place. Nothing when no entry has that number.
    void removeIngredient(ItemSlot* gridSlot);
    // Takes amount out of that entry; all of it removes the entry.
    void reduceIngredient(ItemSlot* gridSlot, std::int32_t amount);
    // Every entry back to normal in the bag and the grid emptied; outside the recipe mode the
    // tool's slot is unlocked too. The tool slot is forgotten, the mode kept.
    void clearGrid();

    std::int32_t entryCount() const { return entryCount_; }
    // The bag slot of entry i; null outside 0..entryCount-1.
    ItemSlot* entry(int i) const;
    // The entryCount bag slots in grid order, as the recipe match reads them.
    const ItemSlot* const* entries() const { return entries_; }
    // The 15 grid cells (empty without a model).
    std::span<ItemSlot> gridSlots() const;

    std::int32_t combineMode() const { return combineMode_; }
    void setCombineMode(std::int32_t mode) { combineMode_ = mode; }
    // The bag slot of the tool that opened the window; kNoToolSlot when none.
    std::int32_t toolSlot() const { return toolSlot_; }
    void setToolSlot(std::int32_t slot) { toolSlot_ = slot; }

private:
    // Position of the entry whose grid slot carries gridSlot's number; -1 when none.
    int findEntry(const ItemSlot* gridSlot) const;

    InventoryModel* inventory_ = nullptr;
    std::int32_t entryCount_ = 0;
    ItemSlot* entries_[kCapacity] = {};
    std::int32_t combineMode_ = kModeRecipe;
    std::int32_t toolSlot_ = kNoToolSlot;
};

}  // namespace tolvaren
