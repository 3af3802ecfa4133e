// What the mastery groups hold: the kind of a quick slot's mastery, for the hotkeys and the
// menu bars, and how many levels of a group are learned.
#pragma once

#include <cstdint>

#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

// The raw kind byte (kind + 1, 0 for none) of the group of quick slot s's first assignment;
// -1 for a slot outside 0..3 or an assignment that names no group 0..3 or no level 0..9.
std::int32_t masteryKindOfSlot(std::int32_t slot, const CharacterRecord& character,
                               const CharacterExtendedRecord& extended);

// The learned level count of group g (0..3): the highest level k whose grade is set and that
// follows a graded level k - 1, or is level 1 or 4 (a chain may start there); 0 for none.
std::int32_t masteryLearnedCount(int group, const CharacterExtendedRecord& extended);

}  // namespace tolvaren
