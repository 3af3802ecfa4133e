/*
 * Resolves a slot's item from either its own copy or a bound host item, and feeds the result to
 * the item display. Drawing and amounts read the item through item(), where a binding wins;
 * setSlotItem and bindSlotItem each reset the other source. Flags, drag mark, reserved amount and
 * owner are kept apart from the item and survive a change of it.
 */
#include "items/ItemSlot.h"

#include "items/ItemDisplay.h"
#include "items/ItemTable.h"

namespace tolvaren {

ItemSlot::Item ItemSlot::item() const {
    if (!bound_.bound()) {
        return own_;
    }
    // Read in place each time: the host changes its record without telling.
    return Item{bound_.itemId(), bound_.durabilityWord(), bound_.amount()};
}

std::uint32_t ItemSlot::itemWord() const {
    const Item it = item();
    // Id 300 (0x012C) with word 1500 (0x05DC) gives 0x05DC012C, the layout that setSlotItem splits
    // again.
    return static_cast<std::uint32_t>(it.itemId) |
           static_cast<std::uint32_t>(it.durabilityOrOptions) << 16;
}

void ItemSlot::changeSlotFlags(int op, std::int32_t bits) {
    switch (op) {
        case kSetFlags: flags_ |= bits; break;
        case kClearFlags: flags_ &= ~bits; break;
        case kToggleFlags: flags_ ^= bits; break;
        default: break;
    }
}

void ItemSlot::changeSlotFlagsByIndex(std::span<ItemSlot> slots, int op, std::int32_t bits) const {
    if (index_ < 0 || static_cast<std::size_t>(index_) >= slots.size()) {
        return;
    }
    slots[static_cast<std::size_t>(index_)].changeSlotFlags(op, bits);
}

void ItemSlot::setSlotItem(std::uint32_t itemWord, std::int32_t amount, std::int32_t index) {
    own_.itemId = static_cast<std::uint16_t>(itemWord & 0xFFFFu);
    own_.durabilityOrOptions = static_cast<std::uint16_t>(itemWord >> 16);
    own_.amount = amount;
    bound_ = ItemInstance();
    index_ = index;
}

void ItemSlot::bindSlotItem(ItemInstance instance, std::int32_t index) {
    own_ = Item{};
    bound_ = instance;
    index_ = index;
}

// Leaves reserved_ and flags_ as they are: with 5 still reserved, a new stack of 20 offers just
// 15.
void ItemSlot::clear() {
    own_ = Item{};
    bound_ = ItemInstance();
    index_ = 0;
}

std::int32_t ItemSlot::availableAmount() const {
    const Item it = item();
    // An empty slot reads the empty record, which does not stack, and so reports 1; callers that
    // care must test isEmpty first.
    if (!ItemTable::instance().record(it.itemId).stackable()) {
        return 1;
    }
    // Subtracted as unsigned because overflow of signed values is undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(it.amount) -
                                     static_cast<std::uint32_t>(reserved_));
}

void ItemSlot::drawSlotIcon(Renderer& renderer, std::int32_t x, std::int32_t y) const {
    if (owner_ == nullptr) return;
    const Item it = item();
    // The display takes a record index instead of an id, so an empty slot passes -1.
    drawItemIconWithOptions(renderer, x, y, it.itemId - 1, it.durabilityOrOptions);
}

void ItemSlot::drawSlotIconWithAmount(Renderer& renderer, std::int32_t x, std::int32_t y) const {
    if (owner_ == nullptr) return;
    const Item it = item();
    drawItemIconFull(renderer, x, y, it.itemId - 1, it.durabilityOrOptions, availableAmount());
}

void ItemSlot::drawSlotDurabilityTooltip(Renderer& renderer, std::int32_t x, std::int32_t y,
                                         std::int32_t multiplier) const {
    if (owner_ == nullptr) return;
    const Item it = item();
    drawDurabilityTooltip(renderer, x, y, it.itemId - 1, it.durabilityOrOptions, multiplier);
}

void ItemSlot::drawSlotTooltip(Renderer& renderer, std::int32_t x, std::int32_t y) const {
    if (owner_ == nullptr) return;
    const Item it = item();
    drawItemTooltip(renderer, x, y, it.itemId - 1, it.durabilityOrOptions);
}

void ItemSlot::drawSlotSellTooltip(Renderer& renderer, std::int32_t x, std::int32_t y) const {
    if (owner_ == nullptr) return;
    const Item it = item();
    drawSellTooltip(renderer, x, y, it.itemId - 1, it.durabilityOrOptions);
}

}  // namespace tolvaren
