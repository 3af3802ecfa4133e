// Writers of a character record (755 bytes) or a companion record (760 bytes, the same layout
// and the active word at 756), at the record's own offsets.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/FieldView.h"

namespace tolvaren::host {

// Maps named fields to fixed byte offsets in a character or companion record, so callers need not
// know the layout. Every setter ends in a FieldView writer, which checks the offset against the
// window and throws std::out_of_range if the field does not fit. The inherited constructor accepts
// any size, so the caller passes kCharacterSize or kCompanionSize to match the record.
class CharacterFields : public FieldView {
public:
    static constexpr std::size_t kCharacterSize = 755;
    static constexpr std::size_t kCompanionSize = 760;
    // The 65 entries of 8 bytes fill offsets 175..694.
    static constexpr int kItemCount = 65;

    using FieldView::FieldView;

    void setSettingsKey(std::int32_t v) { setI32(1, v); }
    void setClassCode(std::uint16_t v) { setU16(5, v); }
    // The name's 34 bytes run from 7 to 40, directly up to the level at 41.
    void setName(std::string_view v) { setText(7, 34, v); }
    void setLevel(std::uint16_t v) { setU16(41, v); }
    void setBaseAttribute(int n, std::int16_t v);   // attributes 1..3 as n = 0..2
    void setStanding(std::int16_t v) { setI16(49, v); }
    void setMaxHp(std::int16_t v) { setI16(51, v); }
    void setMaxMp(std::int16_t v) { setI16(53, v); }
    void setMaxThirdGauge(std::int16_t v) { setI16(55, v); }
    void setExperience(std::uint32_t v) { setU32(59, v); }
    void setExperienceNeeded(std::uint32_t v) { setU32(63, v); }
    void setLevelSideValue(std::int16_t v) { setI16(67, v); }
    // The two identities touch: 17 bytes from 71 end at 87, and 21 bytes from 88 end at 108, just
    // before the third gauge.
    void setSecondIdentity(std::string_view v) { setText(71, 17, v); }
    void setFirstIdentity(std::string_view v) { setText(88, 21, v); }
    void setThirdGauge(std::int16_t v) { setI16(109, v); }
    void setHp(std::int16_t v) { setI16(111, v); }
    void setMp(std::int16_t v) { setI16(113, v); }
    void setFirstPool(std::int16_t v) { setI16(119, v); }
    void setGauge121(std::int16_t v) { setI16(121, v); }
    void setCompanionValue(int n, std::int16_t v);  // 123 and 125
    void setGauge131(std::int16_t v) { setI16(131, v); }
    void setSecondPool(std::int16_t v) { setI16(159, v); }
    void setAddedAttribute(int n, std::int16_t v);  // 161, 163, 165
    void setValue169(std::int16_t v) { setI16(169, v); }
    // Item k (0..64): 0..3 quick slots, 4..13 worn, 15..64 the bag.
    void setItemAt(int k, std::uint16_t id, std::uint16_t word, std::int32_t amount);
    void setQuickSlotGroup(int slot, int part, std::int16_t group);
    void setQuickSlotLevel(int slot, int part, std::int16_t level);
    void setMoney(std::uint32_t v) { setU32(727, v); }
    void setWorldX(std::int32_t v) { setI32(731, v); }
    void setWorldZ(std::int32_t v) { setI32(735, v); }
    // Replaces the whole byte. To change one flag, read flags(), alter the bit and write the
    // result back.
    void setFlags(std::uint8_t v) { setU8(739, v); }
    void setActionMode(std::uint8_t v) { setU8(740, v); }
    void setSwitchByte(std::uint8_t v) { setU8(741, v); }
    void setClassLevel(std::uint16_t v) { setU16(742, v); }
    void setClassExperience(std::uint32_t v) { setU32(744, v); }
    void setGuildRole(std::uint8_t v) { setU8(749, v); }
    void setByte752(std::int8_t v) { setI8(752, v); }
    // Companion records only.
    void setActive(std::int32_t v) { setI32(756, v); }

    std::uint8_t flags() const { return u8(739); }
    std::uint8_t actionMode() const { return u8(740); }
};

}  // namespace tolvaren::host
