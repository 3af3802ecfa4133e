/*
 * Reads the quick slot and mastery records without changing them, giving the callers a slot's kind
 * byte or a group's learned level count.
 */
#include "hud/MasterySlots.h"

namespace tolvaren {

namespace {
constexpr std::int16_t kNoLevel = 10;
constexpr int kSecondChainStart = 4;
}

std::int32_t masteryKindOfSlot(std::int32_t slot, const CharacterRecord& character,
                               const CharacterExtendedRecord& extended) {
    if (slot < 0 || slot >= CharacterRecord::kQuickSlotCount) return -1;
    const std::int16_t group = character.quickSlotGroup(slot, 0);
    const std::int16_t level = character.quickSlotLevel(slot, 0);
    if (level == kNoLevel) return -1;
    // A stray group or level word has no kind byte to read.
    if (group < 0 || group >= CharacterExtendedRecord::kMasteryGroups || level < 0 ||
        level >= CharacterExtendedRecord::kMasteryLevels) {
        return -1;
    }
    return extended.masteryGroupKind(group);
}

std::int32_t masteryLearnedCount(int group, const CharacterExtendedRecord& extended) {
    // The scan starts at the top, so the first level that fits is the highest. With grades at 1, 2
    // and 6, level 6 fails because 5 has no grade, and the result is 2; grades at 4 and 5 give 5.
    for (int k = CharacterExtendedRecord::kMasteryLevels; k >= 1; --k) {
        if (extended.masteryGrade(group, k) == 0) continue;
        if (k == 1 || k == kSecondChainStart || extended.masteryGrade(group, k - 1) != 0) return k;
    }
    return 0;
}

}  // namespace tolvaren
