/*
 * Finds offsets for the grouped fields of the extended record, some of which lie in two separate
 * runs, and checks each index before the write.
 */
#include "host/ExtendedFields.h"

namespace tolvaren::host {

void ExtendedFields::setNpcUnlockBits(int n, std::uint8_t bits) {
    checkIndex("unlock byte", n, 2);
    setU8(n, bits);
}

void ExtendedFields::setActiveQuest(int slot, std::uint32_t quest) {
    checkIndex("quest slot", slot, 10);
    // Entries are 12 bytes apart in two runs of five: slot 4 is at 60, slot 5 jumps to 417. Only
    // the first 4 bytes of an entry are written.
    setU32(slot < 5 ? 12 + 12 * slot : 417 + 12 * (slot - 5), quest);
}

void ExtendedFields::setFinishedQuest(int quest, bool on) {
    checkIndex("finished quest", quest, 320);
    // Bits count upward from the lowest bit of each byte: quest 77 is bit 5 of byte 81. The 320
    // bits end at byte 111, where the second set follows.
    setBit(72 + 4 * (quest / 32) + (quest % 32) / 8, quest % 8, on);
}

void ExtendedFields::setSecondQuestBit(int quest, bool on) {
    checkIndex("quest bit", quest, 160);
    setBit(112 + 4 * (quest / 32) + (quest % 32) / 8, quest % 8, on);
}

void ExtendedFields::setMasteryGrade(int group, int level, std::uint8_t grade) {
    checkIndex("mastery group", group, 4);
    checkIndex("mastery level - 1", level - 1, 10);
    // Levels start at 1, so the first grade is at 154 and the last, group 3 level 10, at 193.
    setU8(153 + 10 * group + level, grade);
}

void ExtendedFields::setMasteryGroupKind(int group, std::uint8_t kindPlusOne) {
    checkIndex("mastery group", group, 4);
    setU8(194 + group, kindPlusOne);
}

void ExtendedFields::setMasteryProgress(int group, int level, std::uint32_t progress) {
    checkIndex("mastery group", group, 4);
    checkIndex("mastery level - 1", level - 1, 10);
    setU32(198 + 4 * (10 * group + level - 1), progress);
}

void ExtendedFields::setQuickIcon(int icon, std::uint8_t entryKind, std::uint8_t effectKind,
                                  std::uint32_t value) {
    checkIndex("quick icon", icon, 8);
    // Icons 4..7 use a second block of the same shape: icon 5 has its kinds at 392 and 396 and its
    // value at 403.
    if (icon < 4) {
        setU8(361 + icon, entryKind);
        setU8(365 + icon, effectKind);
        setU32(369 + 4 * icon, value);
    } else {
        setU8(391 + (icon - 4), entryKind);
        setU8(395 + (icon - 4), effectKind);
        setU32(399 + 4 * (icon - 4), value);
    }
}

void ExtendedFields::setCommonSkillLevel(int kind, std::uint8_t v) {
    checkIndex("common skill", kind, 4);
    setU8(489 + kind, v);
}

}  // namespace tolvaren::host
