// Every item slot array of the interface, with the container numbers drag and drop and the
// host's item-move calls name them by, and the searches over the player's bag.
#pragma once

#include <cstdint>
#include <span>

#include "items/ItemSlot.h"

namespace tolvaren {

class MaskItemSet;

class InventoryModel {
public:
    // Container kinds.
    static constexpr int kPlayerKind = 0;
    static constexpr int kCompanionAKind = 1;
    static constexpr int kCompanionBKind = 2;
    static constexpr int kCombinationKind = 3;
    static constexpr int kPersonalShopKind = 4;
    static constexpr int kDiscardKind = 5;  // a drop target without slots
    static constexpr int kCompanionCKind = 6;

    // The arrays in declaration order.
    enum class SlotArray {
        CompanionC,
        ShopGoods,
        PersonalShop,
        CompanionB,
        CompanionA,
        ScratchList,
        StorageList,
        Player,
        TradeGrid1,
        TradeGrid2,
        CombinationGrid,
    };
    static constexpr int kCompanionCCount = 5;
    static constexpr int kShopGoodsCount = 20;
    static constexpr int kPersonalShopCount = 20;
    static constexpr int kCharacterSlotCount = 65;
    static constexpr int kScratchListCount = 100;
    static constexpr int kStorageListCount = 50;
    static constexpr int kTradeGridCount = 12;
    static constexpr int kCombinationCount = 15;

    // Player slots: 0..3 quick, 4..13 worn, 14 the unshown worn slot, 15..64 the bag.
    static constexpr int kFirstWornSlot = 4;
    static constexpr int kLastWornSlot = 13;
    static constexpr int kFirstBagSlot = 15;
    static constexpr int kLastBagSlot = 64;
    // Companion C's cells carry these slot numbers.
    static constexpr int kFirstCompanionCSlot = 15;

    static constexpr int kCompanionLookupId = 1839;
    static constexpr int kCompanionLookupStandIn = 3565;

    // The equipCode a worn slot (4..13) takes; 0 for every other slot.
    static int wornSlotEquipCode(int slot);

    InventoryModel();
    virtual ~InventoryModel() = default;
    InventoryModel(const InventoryModel&) = delete;
    InventoryModel& operator=(const InventoryModel&) = delete;

    std::span<ItemSlot> slots(SlotArray array);
    std::span<const ItemSlot> slots(SlotArray array) const;
    // Slot at position i of the array; null outside it.
    ItemSlot* slot(SlotArray array, int i);
    const ItemSlot* slot(SlotArray array, int i) const;

    // The array of a container kind; empty for kind 5 and kinds that name no array.
    std::span<ItemSlot> container(int kind);
    ItemSlot* containerSlot(int kind, int i);

    // skip set: 1 when count is 0, else -1. Money (352): 1 when the player's money less the
    // money in the trade reaches count. Stackable: the first bag slot (15..64) whose available
    // amount reaches count. Otherwise 1 when count bag slots hold the item. -1: not enough.
    std::int32_t findItem(std::int32_t skip, std::int32_t itemId, std::int32_t count) const;
    // Empty cells of kind 0 (bag 15..64), 1 (15..19), 2 (15..18) or 6 (the five cells); 0 else.
    std::int32_t countEmptySlots(int kind) const;
    // 1 when those cells hold no empty one; 1 for any other kind.
    std::int32_t isContainerFull(int kind) const;
    // 1 when a bag slot holds a stackable exchange token (equipCode 8) with more than 10.
    std::int32_t hasExchangeStackOverTen() const;

private:
    // The cells countEmptySlots and isContainerFull look at; false for other kinds.
    bool countedCells(int kind, std::span<const ItemSlot>& cells) const;

    ItemSlot companionC_[kCompanionCCount];
    ItemSlot shopGoods_[kShopGoodsCount];
    ItemSlot personalShop_[kPersonalShopCount];
    ItemSlot companionB_[kCharacterSlotCount];
    ItemSlot companionA_[kCharacterSlotCount];
    ItemSlot scratchList_[kScratchListCount];
    ItemSlot storageList_[kStorageListCount];
    ItemSlot player_[kCharacterSlotCount];
    ItemSlot tradeGrid1_[kTradeGridCount];
    ItemSlot tradeGrid2_[kTradeGridCount];
    ItemSlot combinationGrid_[kCombinationCount];
};

// Whether the player's item k (0..64) of the bound CharacterRecord has an id in [lo, hi];
// false when no record is bound or k is outside the 65 items.
bool isPlayerItemInRange(int lo, int hi, int k);

// Whether the player's item k counts for a request whose items the host then takes: false while
// the model holds its slot (busy or locked), true without a model or for k outside the slots.
bool playerItemMayLeave(const InventoryModel* model, int k);

// Whether a bag slot (15..64) other than skipIndex holds one of the masks whose slot is locked
// and not busy: the mask the player has in use.
bool hasOtherLockedMask(const MaskItemSet& masks, std::span<const ItemSlot> playerSlots,
                        int skipIndex);

}  // namespace tolvaren
