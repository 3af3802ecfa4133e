// The selected character's extended record (512 bytes).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

class CharacterExtendedRecord : public RecordView {
public:
    static constexpr std::size_t kSize = 512;
    static constexpr int kActiveQuestSlots = 10;
    static constexpr int kFinishedQuestBits = 40 * 8;
    static constexpr int kSecondQuestBits = 20 * 8;
    static constexpr int kMasteryGroups = 4;
    static constexpr int kMasteryLevels = 10;
    static constexpr int kQuickIcons = 8;
    using RecordView::RecordView;

    // i = 0, 1.
    std::uint8_t npcUnlockBits(int i) const { return elementField<std::uint8_t>(0, 1, i, 2); }
    // The quest number of active quest slot 0..9 (slots 0..4 at 12, 5..9 at 417).
    std::int32_t activeQuestNumber(int slot) const {
        if (const std::uint8_t* p = activeQuestSlot(slot)) {
            return field<std::int32_t>(static_cast<std::size_t>(p - data()));
        }
        return 0;
    }
    // The 12 bytes of active quest slot 0..9, null outside.
    std::uint8_t* activeQuestSlot(int slot) const {
        return slot < 5 ? element(12, 12, slot, 5) : element(417, 12, slot - 5, 5);
    }
    // The step bits (second word) of active quest slot 0..9: bit 0 taken, bit k step k done.
    std::int32_t activeQuestStepBits(int slot) const {
        if (const std::uint8_t* p = activeQuestSlot(slot)) {
            return field<std::int32_t>(static_cast<std::size_t>(p - data()) + 4);
        }
        return 0;
    }
    // Quest n is bit (n mod 32) of the word at 72 + 4 * (n div 32).
    bool finishedQuest(int n) const { return questBit(72, n, kFinishedQuestBits); }
    // The second set, indexed the same way from 112.
    bool secondQuestBit(int n) const { return questBit(112, n, kSecondQuestBits); }
    // Grade (0 not learned, 1..4) of level k (1..10) of mastery group g (0..3): byte 153 + 10g + k.
    std::uint8_t masteryGrade(int g, int k) const {
        return validMastery(g, k) ? field<std::uint8_t>(153 + 10 * static_cast<std::size_t>(g) +
                                                        static_cast<std::size_t>(k))
                                  : 0;
    }
    // 0 when group g holds no mastery, else its mastery kind + 1.
    std::uint8_t masteryGroupKind(int g) const {
        return elementField<std::uint8_t>(194, 1, g, kMasteryGroups);
    }
    // Progress of level k of group g: the word at 198 + 4 * (10g + k - 1).
    std::uint32_t masteryProgress(int g, int k) const {
        return validMastery(g, k) ? field<std::uint32_t>(198 + 4 * static_cast<std::size_t>(10 * g + k - 1))
                                  : 0;
    }
    // Quick icons 0..7 (0..3 at 361/365/369, 4..7 at 391/395/399).
    std::uint8_t quickIconEntryKind(int i) const { return quickIconByte(361, 391, i); }
    std::uint8_t quickIconEffectKind(int i) const { return quickIconByte(365, 395, i); }
    std::uint32_t quickIconValue(int i) const {
        return i < 4 ? elementField<std::uint32_t>(369, 4, i, 4)
                     : elementField<std::uint32_t>(399, 4, i - 4, 4);
    }
    std::uint32_t flags() const { return field<std::uint32_t>(385); }
    std::uint8_t npcChoice() const { return field<std::uint8_t>(481); }
    std::uint8_t guideNoticePage() const { return field<std::uint8_t>(482); }
    std::uint8_t guideNoticeEntry() const { return field<std::uint8_t>(483); }
    std::uint8_t skillPoints() const { return field<std::uint8_t>(484); }
    std::uint8_t mainSkillLevel() const { return field<std::uint8_t>(486); }
    std::uint8_t secondSkillLevel() const { return field<std::uint8_t>(487); }
    std::uint8_t attributeNodeBits() const { return field<std::uint8_t>(488); }
    // Common kind n = 0..3.
    std::uint8_t commonSkillLevel(int n) const { return elementField<std::uint8_t>(489, 1, n, 4); }
    // The learned cross-class skill: its cross-class number 1..8, 0 none.
    std::uint8_t crossClassKind() const { return field<std::uint8_t>(507); }
    std::uint8_t crossClassLevel() const { return field<std::uint8_t>(508); }
    std::uint8_t questListByte() const { return field<std::uint8_t>(510); }
    std::uint8_t bonusCode() const { return field<std::uint8_t>(511); }

private:
    bool questBit(std::size_t base, int n, int bits) const {
        if (n < 0 || n >= bits) {
            return false;
        }
        const auto word = field<std::uint32_t>(base + 4 * static_cast<std::size_t>(n / 32));
        return ((word >> (n % 32)) & 1u) != 0;
    }
    static bool validMastery(int g, int k) {
        return g >= 0 && g < kMasteryGroups && k >= 1 && k <= kMasteryLevels;
    }
    std::uint8_t quickIconByte(std::size_t low, std::size_t high, int i) const {
        return i < 4 ? elementField<std::uint8_t>(low, 1, i, 4)
                     : elementField<std::uint8_t>(high, 1, i - 4, 4);
    }
};

}  // namespace tolvaren
