// Which mastery kind a quick slot holds, for the hotkeys and the menu bars.
#pragma once

#include <cstdint>

#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

// The raw kind byte (kind + 1, 0 for none) of the group of quick slot s's first assignment;
// -1 for a slot outside 0..3 or an assignment that names no group 0..3 or no level 0..9.
std::int32_t masteryKindOfSlot(std::int32_t slot, const CharacterRecord& character,
                               const CharacterExtendedRecord& extended);

}  // namespace tolvaren
