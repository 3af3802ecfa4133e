/*
 * Owns the item slots of the player, the companions, the shops, the storage, the trade and the
 * combination grid, and answers questions about what they hold. An array is picked by a SlotArray
 * value or by an integer container kind, which reaches six of them; both ways lead to the same
 * slots. The searches through the player's slots keep to the range from kFirstBagSlot to
 * kLastBagSlot. Of the free functions at the end, isPlayerItemInRange reads the host's character
 * record, while the other two judge the slots handed to them.
 */
#include "items/InventoryModel.h"

#include <algorithm>

#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "items/MaskItemSet.h"
#include "bridge/HostBindings.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

// An available amount as the unsigned comparisons see it. A refresh that lowers a stack below
// what a window has reserved leaves a negative difference, which counts as nothing available
// rather than as a huge stack.
std::uint32_t availableForComparison(const ItemSlot& slot) {
    // An amount of 10 with 12 reserved gives -2 and so 0; cast directly it would be 4294967294.
    const std::int32_t available = slot.availableAmount();
    return available > 0 ? static_cast<std::uint32_t>(available) : 0u;
}

// The held id as findItem compares it.
int lookupId(int heldId) {
    // Only held ids are mapped; the wanted id is compared as it comes.
    return heldId == InventoryModel::kCompanionLookupStandIn ? InventoryModel::kCompanionLookupId
                                                             : heldId;
}

}  // namespace

// The table is in slot order and the codes do not simply rise: the fifth worn slot gives 107, the
// sixth 105. A slot outside the worn range gives 0.
int InventoryModel::wornSlotEquipCode(int slot) {
    // Head, weapon, robe, armour, ring, gloves, belt, anklet, pendant, shoes.
    static constexpr int kCodes[kLastWornSlot - kFirstWornSlot + 1] = {101, 102, 103, 104, 107,
                                                                       105, 106, 111, 108, 109};
    return slot >= kFirstWornSlot && slot <= kLastWornSlot ? kCodes[slot - kFirstWornSlot] : 0;
}

InventoryModel::InventoryModel() {
    // CombinationGrid serves as the upper bound, so an enumerator placed after it would get
    // neither its owner nor the clearing.
    for (int a = 0; a <= static_cast<int>(SlotArray::CombinationGrid); ++a) {
        for (ItemSlot& s : slots(static_cast<SlotArray>(a))) {
            s.setOwner(this);
            s.clear();
        }
    }
}

std::span<ItemSlot> InventoryModel::slots(SlotArray array) {
    switch (array) {
        case SlotArray::CompanionC: return companionC_;
        case SlotArray::ShopGoods: return shopGoods_;
        case SlotArray::PersonalShop: return personalShop_;
        case SlotArray::CompanionB: return companionB_;
        case SlotArray::CompanionA: return companionA_;
        case SlotArray::ScratchList: return scratchList_;
        case SlotArray::StorageList: return storageList_;
        case SlotArray::Player: return player_;
        case SlotArray::TradeGrid1: return tradeGrid1_;
        case SlotArray::TradeGrid2: return tradeGrid2_;
        case SlotArray::CombinationGrid: return combinationGrid_;
    }
    // A value without a case gets an empty span, for which slot() returns null at every index.
    return {};
}

std::span<const ItemSlot> InventoryModel::slots(SlotArray array) const {
    // The cast lets one switch serve both overloads; the selection changes nothing, and the result
    // is const again.
    return const_cast<InventoryModel*>(this)->slots(array);
}

ItemSlot* InventoryModel::slot(SlotArray array, int i) {
    const std::span<ItemSlot> s = slots(array);
    return i >= 0 && static_cast<std::size_t>(i) < s.size() ? &s[static_cast<std::size_t>(i)]
                                                            : nullptr;
}

const ItemSlot* InventoryModel::slot(SlotArray array, int i) const {
    return const_cast<InventoryModel*>(this)->slot(array, i);
}

// An unknown kind gives an empty span, so containerSlot needs no check of its own for it.
std::span<ItemSlot> InventoryModel::container(int kind) {
    switch (kind) {
        case kPlayerKind: return player_;
        case kCompanionAKind: return companionA_;
        case kCompanionBKind: return companionB_;
        case kCombinationKind: return combinationGrid_;
        case kPersonalShopKind: return personalShop_;
        case kCompanionCKind: return companionC_;
        default: return {};
    }
}

ItemSlot* InventoryModel::containerSlot(int kind, int i) {
    const std::span<ItemSlot> s = container(kind);
    return i >= 0 && static_cast<std::size_t>(i) < s.size() ? &s[static_cast<std::size_t>(i)]
                                                            : nullptr;
}

// Gives -1 for not enough. Success is 1, except for a stackable item, where it is the number of
// the first slot whose stack is enough by itself. Callers can test for -1 but cannot take every
// other result as a slot number.
std::int32_t InventoryModel::findItem(std::int32_t skip, std::int32_t itemId,
                                      std::int32_t count) const {
    // A negative count becomes very large here: -1 asks for 4294967295.
    const auto wanted = static_cast<std::uint32_t>(count);
    // A nonzero skip settles the answer without a look at the bag or the money.
    if (skip != 0) {
        return count == 0 ? 1 : -1;
    }
    if (itemId == kMoneyItem) return hostBindings().availableMoney() >= wanted ? 1 : -1;
    const bool stackable = ItemTable::instance().record(itemId).stackable();
    std::uint32_t held = 0;
    for (int s = kFirstBagSlot; s <= kLastBagSlot; ++s) {
        const ItemSlot& slot = player_[s];
        // A held item is not there for a check whose items the host then takes.
        if (lookupId(slot.itemId()) != itemId || !slot.mayLeave()) {
            continue;
        }
        // An item that does not stack counts one per slot. Stacks are not added together: two of 6
        // do not meet a count of 10, one of 12 does.
        if (!stackable) {
            ++held;
        } else if (availableForComparison(slot) >= wanted) {
            return s;
        }
    }
    // For a stackable item held is still 0 here, so this gives -1 unless the count was 0.
    return held < wanted ? -1 : 1;
}

// Picks the cells that both the empty count and the full check go through, so the two agree on
// what belongs to a container. When it returns false, cells is left untouched and must not be
// relied on.
bool InventoryModel::countedCells(int kind, std::span<const ItemSlot>& cells) const {
    switch (kind) {
        case kPlayerKind:
            cells = std::span<const ItemSlot>(player_).subspan(kFirstBagSlot, 50);
            return true;
        case kCompanionAKind:
            cells = std::span<const ItemSlot>(companionA_).subspan(kFirstBagSlot, 5);
            return true;
        case kCompanionBKind:
            cells = std::span<const ItemSlot>(companionB_).subspan(kFirstBagSlot, 4);
            return true;
        case kCompanionCKind:
            cells = companionC_;
            return true;
        default:
            return false;
    }
}

std::int32_t InventoryModel::countEmptySlots(int kind) const {
    std::span<const ItemSlot> cells;
    if (!countedCells(kind, cells)) {
        return 0;
    }
    return static_cast<std::int32_t>(
        std::count_if(cells.begin(), cells.end(), [](const ItemSlot& s) { return s.isEmpty(); }));
}

std::int32_t InventoryModel::isContainerFull(int kind) const {
    std::span<const ItemSlot> cells;
    if (!countedCells(kind, cells)) {
        // A kind without counted cells is reported as full, which matches its count of 0 empty
        // slots.
        return 1;
    }
    for (const ItemSlot& s : cells) {
        if (s.isEmpty()) {
            return 0;
        }
    }
    return 1;
}

// Each stack is judged alone and has to exceed 10: one of 11 is enough, two of 10 are not.
std::int32_t InventoryModel::hasExchangeStackOverTen() const {
    constexpr int kExchangeTokenCode = 8;
    for (int s = kFirstBagSlot; s <= kLastBagSlot; ++s) {
        const ItemRecord record = ItemTable::instance().record(player_[s].itemId());
        if (record.equipCode() == kExchangeTokenCode && record.stackable() &&
            availableForComparison(player_[s]) > 10u) {
            return 1;
        }
    }
    return 0;
}

// Both bounds are inclusive. An unbound item gives false whatever the range, even one that
// includes 0.
bool isPlayerItemInRange(int lo, int hi, int k) {
    const CharacterRecord player(hostBindings().player);
    const ItemInstance item = player.item(k);
    if (!item.bound()) {
        return false;
    }
    const int id = item.itemId();
    return id >= lo && id <= hi;
}

// Only an existing slot can say no; a missing model or an index out of range counts as free to
// leave.
bool playerItemMayLeave(const InventoryModel* model, int k) {
    const ItemSlot* slot =
        model != nullptr ? model->slot(InventoryModel::SlotArray::Player, k) : nullptr;
    return slot == nullptr || slot->mayLeave();
}

bool hasOtherLockedMask(const MaskItemSet& masks, std::span<const ItemSlot> playerSlots,
                        int skipIndex) {
    // Keeps the loop inside a span shorter than the bag range; an empty one gives false.
    const std::size_t end =
        std::min(playerSlots.size(), static_cast<std::size_t>(InventoryModel::kLastBagSlot + 1));
    for (std::size_t s = InventoryModel::kFirstBagSlot; s < end; ++s) {
        // A negative skipIndex matches no slot, so nothing is left out.
        if (static_cast<int>(s) == skipIndex) {
            continue;
        }
        const ItemSlot& slot = playerSlots[s];
        // The combination grid marks its ingredients busy and locked together, so a mask lying
        // there does not count, only one that is locked alone.
        if (masks.containsItemId(slot.itemId()) && slot.isLocked() && !slot.isBusy()) {
            return true;
        }
    }
    return false;
}

}  // namespace tolvaren
