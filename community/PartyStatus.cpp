/*
 * Works out membership and leadership anew on each call, keeping no state between calls;
 * ledByOther takes the first member record to be the player's own.
 */
#include "community/PartyStatus.h"

#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "tolvaren/PartyBlock.h"

namespace tolvaren {

std::uint16_t PartyStatus::firstMemberId() {
    return PartyBlock(hostBindings().party).member(0).memberId();
}

std::int32_t PartyStatus::leaderId() { return hostcall::hostRequest(kLeaderRequest, 0, 0, 0, 0); }

bool PartyStatus::ledByOther() {
    const std::uint16_t self = firstMemberId();
    return self != 0 && static_cast<std::int32_t>(self) != leaderId();
}

}  // namespace tolvaren
