// The repair service of the production window: the worn items of the player or the first
// companion and the masks in their bag, with the repair cost of the selected item and of all,
// repaired one by one or all at once through the host.
#pragma once

#include <cstdint>

namespace tolvaren {

class ItemSlot;
class ProductionWindow;
class Renderer;

class RepairPage {
public:
    static constexpr int kWornEntries = 10;
    static constexpr int kFirstBagEntry = 10;
    static constexpr int kBagCells = 5;
    static constexpr std::int32_t kQuestionSubKind = 3;

    // The cost of repairing the item of slot to full durability; 0 for an empty slot, an item
    // whose word carries options or one that is not worn down.
    static std::int64_t repairCost(const ItemSlot& slot);

    static void placeSlotButtons(ProductionWindow& window);
    // The bag row and the two owner tabs, before Close is tracked.
    static void setUp(ProductionWindow& window, Renderer* renderer);
    // The entries, marks, costs and the two repair buttons.
    static void draw(ProductionWindow& window, Renderer* renderer);

private:
    // Copies the owner's worn slots and bag masks into the window's entries; returns the number
    // of bag entries.
    static int rebuildEntries(ProductionWindow& window);
    static void showNotEnoughMoney(ProductionWindow& window);
    static void askRepairAll(ProductionWindow& window);
    static void answerRepairAll(ProductionWindow& window);
};

}  // namespace tolvaren
