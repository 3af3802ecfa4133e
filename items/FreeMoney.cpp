/*
 * Takes the player's own money in the trade from the money held, in 64 bits so that the difference
 * can be negative until it is clamped.
 */
#include "items/FreeMoney.h"

#include <algorithm>

#include "shell/HostBindings.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/TradeRecord.h"

namespace tolvaren {

std::uint32_t freeMoney() {
    const HostBindings& bound = hostBindings();
    const std::int64_t money = CharacterRecord(bound.player).money();
    const std::int64_t inTrade = TradeRecord(bound.trade).ownMoney();
    // With 100 held and 130 in the trade, -30 becomes 0.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(money - inTrade, 0, money));
}

}  // namespace tolvaren
