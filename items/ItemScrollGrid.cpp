/*
 * Paints items into grid cells: each method hands the toolkit's drawCells a callback that gets an
 * item index and a cell position, and returns its result. With no array to show, the scroll bar is
 * still updated but no item is drawn.
 */
#include "items/ItemScrollGrid.h"

#include "items/ItemDisplay.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "bridge/ModuleValues.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

constexpr int kMarkSlot = 149;
constexpr platform::Rect kMarkCell{0, 0, 30, 30};
constexpr platform::ColorRef kMarkColour = 0x0000FF;
constexpr std::uint32_t kMarkAlpha = 64;
constexpr std::int32_t kLowAmount = 11;
constexpr std::int32_t kDurabilityScale = 100;

}  // namespace

std::int32_t ItemScrollGrid::drawItemSlots(Renderer* renderer, std::int32_t mode) {
    if (slots == nullptr) return updateScrollBar(renderer);
    return drawCells(renderer, itemCount, [&](std::int64_t index, std::int32_t cellX,
                                              std::int32_t cellY) {
        const ItemSlot& slot = slots[index];
        slot.drawSlotIconWithAmount(*renderer, cellX, cellY);
        // An empty slot leaves here before the marking, or kMarkAlways would cover vacant cells
        // too.
        if (slot.isEmpty()) return;
        bool marked = false;
        if (mode == kMarkLowAmount) {
            // Items that do not stack count as 1 and so are marked in this mode; a stack is marked
            // at 10 available and not at 11.
            marked = slot.availableAmount() < kLowAmount;
        } else if (mode == kMarkAlways) {
            marked = true;
        } else {
            // Any other mode marks worn items: with a maximum of 3000, a word of 99 is marked and
            // 100 is not, while an item whose maximum is below 100 is never marked. A word
            // carrying options has bit 15 set, so it is too large to match.
            marked = ItemTable::instance().record(slot.itemId()).maxDurability() >=
                         kDurabilityScale &&
                     slot.durabilityOrOptions() < kDurabilityScale;
        }
        if (!marked) return;
        if (moduleValues().iconOverlayFlag != 0) {
            renderer->addSprite(cellX, cellY, renderer->imageSlot(kMarkSlot), &kMarkCell);
        } else {
            renderer->addBox(cellX, cellY, &kMarkCell, kMarkColour, kMarkAlpha);
        }
    });
}

std::int32_t ItemScrollGrid::drawItemIcons(Renderer* renderer, const std::int32_t* ids,
                                           std::int32_t count, std::int32_t noMark) {
    if (ids == nullptr) return updateScrollBar(renderer);
    return drawCells(renderer, count, [&](std::int64_t index, std::int32_t cellX,
                                          std::int32_t cellY) {
        drawItemIcon(*renderer, cellX, cellY, ids[index] - 1);
        if (noMark == 0) renderer->addBox(cellX, cellY, &kMarkCell, kMarkColour, kMarkAlpha);
    });
}

}  // namespace tolvaren
