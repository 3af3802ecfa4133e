// The selected character's record (755 bytes); companions share the layout up to 755.
#pragma once

#include "tolvaren/ItemInstance.h"
#include "tolvaren/RecordView.h"

namespace tolvaren {

class CharacterRecord : public RecordView {
public:
    static constexpr std::size_t kSize = 755;
    static constexpr int kItemCount = 65;
    static constexpr int kQuickSlotCount = 4;
    static constexpr std::size_t kNameSize = 34;
    using RecordView::RecordView;

    std::int32_t settingsKey() const { return field<std::int32_t>(1); }
    // Class code 101..108; companions: their kind word.
    std::uint16_t classCode() const { return field<std::uint16_t>(5); }
    std::string_view name() const { return text(7, kNameSize); }
    std::uint16_t level() const { return field<std::uint16_t>(41); }
    // Most rules compare the level as a signed value.
    std::int16_t levelSigned() const { return field<std::int16_t>(41); }
    // Attribute n = 0..2 (attributes 1 to 3).
    std::int16_t baseAttribute(int n) const { return elementField<std::int16_t>(43, 2, n, 3); }
    std::int16_t standing() const { return field<std::int16_t>(49); }
    std::int16_t maxHp() const { return field<std::int16_t>(51); }
    std::int16_t maxMp() const { return field<std::int16_t>(53); }
    std::int16_t maxThirdGauge() const { return field<std::int16_t>(55); }
    std::uint32_t experience() const { return field<std::uint32_t>(59); }
    std::uint32_t experienceNeeded() const { return field<std::uint32_t>(63); }
    // The value shown beside the level.
    std::int16_t levelSideValue() const { return field<std::int16_t>(67); }
    std::string_view secondIdentity() const { return text(71, 17); }
    std::string_view firstIdentity() const { return text(88, 21); }
    std::int16_t thirdGauge() const { return field<std::int16_t>(109); }
    // Companions: the current value whose 0 closes their windows.
    std::int16_t hp() const { return field<std::int16_t>(111); }
    std::int16_t mp() const { return field<std::int16_t>(113); }
    std::int16_t firstAttributePool() const { return field<std::int16_t>(119); }
    // 0..300.
    std::int16_t gauge300() const { return field<std::int16_t>(121); }
    // n = 0, 1: the two values shown for companions (offsets 123, 125).
    std::int16_t companionValue(int n) const { return elementField<std::int16_t>(123, 2, n, 2); }
    // 0..100.
    std::int16_t gauge100() const { return field<std::int16_t>(131); }
    std::int16_t secondAttributePool() const { return field<std::int16_t>(159); }
    // Points added to attribute n = 0..2.
    std::int16_t addedAttribute(int n) const { return elementField<std::int16_t>(161, 2, n, 3); }
    std::int16_t npcTestValue() const { return field<std::int16_t>(169); }
    // 0..3 quick slots, 4..13 worn, 14 not shown, 15..64 the bag.
    ItemInstance item(int i) const { return ItemInstance(element(175, 8, i, kItemCount)); }
    // Mastery group (4 = none) of assignment p (0, 1) of quick slot s (0..3).
    std::int16_t quickSlotGroup(int s, int p) const { return quickSlotWord(695, s, p); }
    // Level index (0..9, 10 = none) of the same assignment.
    std::int16_t quickSlotLevel(int s, int p) const { return quickSlotWord(711, s, p); }
    std::uint32_t money() const { return field<std::uint32_t>(727); }
    std::int32_t worldX() const { return field<std::int32_t>(731); }
    std::int32_t worldZ() const { return field<std::int32_t>(735); }
    std::uint8_t flags() const { return field<std::uint8_t>(739); }
    void setFlags(std::uint8_t value) const { setField<std::uint8_t>(739, value); }
    std::uint8_t actionMode() const { return field<std::uint8_t>(740); }
    void setActionMode(std::uint8_t value) const { setField<std::uint8_t>(740, value); }
    // Companion A: bit 0 is its switch flag.
    std::uint8_t switchFlags() const { return field<std::uint8_t>(741); }
    void setSwitchFlags(std::uint8_t value) const { setField<std::uint8_t>(741, value); }
    std::uint16_t classLevel() const { return field<std::uint16_t>(742); }
    std::uint32_t classExperience() const { return field<std::uint32_t>(744); }
    // 0 none, 1 leader, 2 member.
    std::uint8_t guildRole() const { return field<std::uint8_t>(749); }
    std::uint16_t guildNumber() const { return field<std::uint16_t>(750); }
    // Bit 7 is tested by the use of items 3093 and 3094.
    std::int8_t itemUseByte() const { return field<std::int8_t>(752); }

private:
    std::int16_t quickSlotWord(std::size_t base, int s, int p) const {
        if (s < 0 || s >= kQuickSlotCount || p < 0 || p > 1) {
            return 0;
        }
        return field<std::int16_t>(base + 4 * static_cast<std::size_t>(s) + 2 * static_cast<std::size_t>(p));
    }
};

}  // namespace tolvaren
