// The list widget over item cells: the bag, shop, storage and trade grids. The toolkit's grid
// runs the bar and walks the cells; this draws the items in them.
#pragma once

#include <cstdint>

#include "toolkit/ScrollGrid.h"

namespace tolvaren {

class ItemSlot;
class Renderer;

class ItemScrollGrid : public ScrollGrid {
public:
    // drawItemSlots modes.
    static constexpr std::int32_t kMarkAlways = 0;
    static constexpr std::int32_t kMarkLowAmount = 99;

    using ScrollGrid::ScrollGrid;

    // Item slots with their amounts, bottom row first; mode picks which cells are marked.
    std::int32_t drawItemSlots(Renderer* renderer, std::int32_t mode);
    // Icons of item ids; unless noMark, each covered with a red box.
    std::int32_t drawItemIcons(Renderer* renderer, const std::int32_t* ids, std::int32_t count,
                               std::int32_t noMark);

    // Shown by drawItemSlots.
    ItemSlot* slots = nullptr;
};

}  // namespace tolvaren
