// The host's game state block (at least 5780 bytes).
#pragma once

#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/ItemInstance.h"
#include "tolvaren/RecordView.h"
#include "tolvaren/StorageItemList.h"
#include "tolvaren/TradeRecord.h"

namespace tolvaren {

// Gives typed access to one host-owned block: characters, storages, trade and shop are views at
// fixed offsets, and the setters write into the block itself. The index from selectedCharacter
// serves both character and extended, which hold two halves of one character's data. The offsets
// are literal numbers, so resizing a nested record means moving what follows it.
class GameStateBlock : public RecordView {
public:
    static constexpr std::size_t kSize = 5780;
    static constexpr int kCharacterCount = 3;
    static constexpr std::size_t kCharacters = 18;
    // The characters end here: 18 + 3 * 755 = 2283.
    static constexpr std::size_t kStorage1 = 2283;
    static constexpr std::size_t kTrade = 2683;
    static constexpr std::size_t kStorage2 = 3344;
    static constexpr std::size_t kExtendedRecords = 3744;
    // 5283 in decimal; 20 items of 8 bytes end at 5443, where the prices begin.
    static constexpr std::size_t kPersonalShopItems = 0x14A3;
    static constexpr int kPersonalShopSlots = 20;
    static constexpr int kMasteryKinds = 8;
    using RecordView::RecordView;

    // 0..2 as the host keeps it; read only when the block is bound.
    std::int8_t selectedCharacter() const { return field<std::int8_t>(17); }
    // Record i = 0..2.
    CharacterRecord character(int i) const {
        // Steps by 755 bytes, not by a companion's 760: record 2 starts at 18 + 1510 = 1528.
        return CharacterRecord(element(kCharacters, CharacterRecord::kSize, i, kCharacterCount));
    }
    StorageItemList storage1() const { return StorageItemList(at(kStorage1)); }
    TradeRecord trade() const { return TradeRecord(at(kTrade)); }
    // Non-zero: the second storage may be used.
    std::uint8_t secondStorageAllowed() const { return field<std::uint8_t>(3343); }
    StorageItemList storage2() const { return StorageItemList(at(kStorage2)); }
    CharacterExtendedRecord extended(int i) const {
        // Record 2 starts at 3744 + 1024 = 4768 and ends at 5280, the byte personalShopKind reads.
        return CharacterExtendedRecord(
            element(kExtendedRecords, CharacterExtendedRecord::kSize, i, kCharacterCount));
    }
    // 1: the large shop of 10 slots with a remaining time, otherwise 4 slots.
    std::uint8_t personalShopKind() const { return field<std::uint8_t>(5280); }
    std::uint8_t personalShopMode() const { return field<std::uint8_t>(5281); }
    ItemInstance personalShopItem(int k) const {
        return ItemInstance(element(kPersonalShopItems, 8, k, kPersonalShopSlots));
    }
    std::uint32_t personalShopPrice(int k) const {
        // Price k belongs to personalShopItem(k); the last, k = 19, is at 5443 + 76 = 5519.
        return elementField<std::uint32_t>(5443, 4, k, kPersonalShopSlots);
    }
    std::string_view personalShopAdvert() const { return text(5523, 81); }
    // Bits 16 and 18: the second-password states.
    std::uint32_t secondPasswordFlags() const { return field<std::uint32_t>(5604); }
    // The length is the gap up to the mastery levels, 62 bytes.
    std::string_view accountName() const { return text(5614, 5676 - 5614); }
    std::uint8_t masteryLevel(int kind) const {
        return elementField<std::uint8_t>(5676, 1, kind, kMasteryKinds);
    }
    std::uint16_t masteryPoints(int kind) const {
        return elementField<std::uint16_t>(5684, 2, kind, kMasteryKinds);
    }
    std::uint8_t optionSlider1() const { return field<std::uint8_t>(5778); }
    void setOptionSlider1(std::uint8_t value) const { setField<std::uint8_t>(5778, value); }
    std::uint8_t optionSlider2() const { return field<std::uint8_t>(5779); }
    // Writes the block's last byte, so the bound memory must span all of kSize.
    void setOptionSlider2(std::uint8_t value) const { setField<std::uint8_t>(5779, value); }
};

}  // namespace tolvaren
