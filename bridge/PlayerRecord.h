// The local player's record as the host bound it.
#pragma once

#include "bridge/HostBindings.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

inline CharacterRecord player() { return CharacterRecord(hostBindings().player); }

}  // namespace tolvaren
