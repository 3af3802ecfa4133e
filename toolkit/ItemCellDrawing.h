// How the list widgets reach item slots and item icons. The item side binds these once it is
// loaded; while a function is unbound its cells draw nothing.
#pragma once

#include <cstdint>

namespace tolvaren {

class ItemSlot;
class Renderer;

struct ItemCellDrawing {
    // What a grid cell needs to know of the slot it shows.
    struct Facts {
        std::uint16_t itemId = 0;  // 0: empty
        std::uint16_t durabilityOrOptions = 0;
        std::int32_t availableAmount = 0;
    };

    // Facts of slots[index].
    Facts (*slotFacts)(const ItemSlot* slots, std::int32_t index) = nullptr;
    // slots[index]'s icon with its available amount at (x, y).
    void (*drawSlotIconWithAmount)(Renderer* renderer, ItemSlot* slots, std::int32_t index,
                                   std::int32_t x, std::int32_t y) = nullptr;
    // The icon of item index (item id - 1) at (x, y).
    void (*drawItemIcon)(Renderer* renderer, std::int32_t x, std::int32_t y,
                         std::int32_t index) = nullptr;
};

// The module's bindings.
ItemCellDrawing& itemCellDrawing();

}  // namespace tolvaren
