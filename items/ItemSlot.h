// One item cell of the interface: its own copy of an item or a binding to an item inside a
// host record, its slot number and the marks the windows set (dragged, busy, locked, an
// amount taken by a window).
#pragma once

#include <cstdint>
#include <span>

#include "tolvaren/ItemInstance.h"

namespace tolvaren {

class InventoryModel;
class Renderer;

class ItemSlot {
public:
    // An item cell as host records lay it out: id (0 empty), durability-or-options word, amount.
    struct Item {
        std::uint16_t itemId = 0;
        std::uint16_t durabilityOrOptions = 0;
        std::int32_t amount = 0;
    };

    static constexpr std::int32_t kBusy = 1;
    static constexpr std::int32_t kLocked = 2;
    // Operations of changeSlotFlags.
    static constexpr int kSetFlags = 0;
    static constexpr int kClearFlags = 1;
    static constexpr int kToggleFlags = 2;

    ItemSlot() = default;
    virtual ~ItemSlot() = default;
    ItemSlot(const ItemSlot&) = delete;
    ItemSlot& operator=(const ItemSlot&) = delete;

    // Null for a slot no model owns; such a slot draws nothing.
    InventoryModel* owner() const { return owner_; }
    void setOwner(InventoryModel* owner) { owner_ = owner; }
    std::int32_t index() const { return index_; }

    // The bound host item when there is one, otherwise the own copy.
    Item item() const;
    const Item& ownItem() const { return own_; }
    bool isBound() const { return bound_.bound(); }
    ItemInstance boundInstance() const { return bound_; }
    int itemId() const { return item().itemId; }
    std::uint16_t durabilityOrOptions() const { return item().durabilityOrOptions; }
    std::int32_t amount() const { return item().amount; }
    // Id in the low half, durability-or-options word in the high half.
    std::uint32_t itemWord() const;
    bool isEmpty() const { return itemId() == 0; }

    std::int32_t dragged() const { return dragged_; }
    void setDragged(std::int32_t dragged) { dragged_ = dragged; }
    std::int32_t flags() const { return flags_; }
    bool isBusy() const { return (flags_ & kBusy) != 0; }
    bool isLocked() const { return (flags_ & kLocked) != 0; }
    // A busy or locked slot is held where it is (by the combination grid, as the mask in use):
    // no list offers its item and no drag or command moves it, so what a window holds by the
    // slot is still there when it acts.
    bool mayLeave() const { return (flags_ & (kBusy | kLocked)) == 0; }
    std::int32_t reserved() const { return reserved_; }
    void setReserved(std::int32_t reserved) { reserved_ = reserved; }

    // op 0 sets the bits, 1 clears them, 2 toggles them; any other op changes nothing.
    void changeSlotFlags(int op, std::int32_t bits);
    // changeSlotFlags on the slot of slots whose position is this slot's index; nothing when
    // the index lies outside the array.
    void changeSlotFlagsByIndex(std::span<ItemSlot> slots, int op, std::int32_t bits) const;
    // Own copy := (item word, amount), binding dropped.
    void setSlotItem(std::uint32_t itemWord, std::int32_t amount, std::int32_t index);
    // Own copy cleared; the slot shows instance (read in place) from now on.
    void bindSlotItem(ItemInstance instance, std::int32_t index);
    // Own copy, binding and index cleared.
    void clear();

    // Stackable items: amount - reserved (wrapping as 32-bit arithmetic does); others 1.
    std::int32_t availableAmount() const;

    // Drawing through the item display with item id - 1 and the word; nothing without owner.
    void drawSlotIcon(Renderer& renderer, std::int32_t x, std::int32_t y) const;
    void drawSlotIconWithAmount(Renderer& renderer, std::int32_t x, std::int32_t y) const;
    void drawSlotDurabilityTooltip(Renderer& renderer, std::int32_t x, std::int32_t y,
                                   std::int32_t multiplier) const;
    void drawSlotTooltip(Renderer& renderer, std::int32_t x, std::int32_t y) const;
    void drawSlotSellTooltip(Renderer& renderer, std::int32_t x, std::int32_t y) const;

private:
    InventoryModel* owner_ = nullptr;
    std::int32_t index_ = 0;
    Item own_;
    ItemInstance bound_;
    std::int32_t dragged_ = 0;
    std::int32_t flags_ = 0;
    std::int32_t reserved_ = 0;
};

}  // namespace tolvaren
