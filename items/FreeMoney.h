// The money the player can still spend: the character's money less what is already put into
// the current trade.
#pragma once

#include <cstdint>

namespace tolvaren {

// Never below nothing: more money in the trade than held leaves 0, not a wrapped fortune.
// 0 while no character is bound.
std::uint32_t freeMoney();

}  // namespace tolvaren
