// The player's place in a party, as the party, group list and group creation windows test it:
// a party exists while the first member record carries a member id, and the host names its
// leader through request 6.
#pragma once

#include <cstdint>

namespace tolvaren {

class PartyStatus {
public:
    static constexpr std::int32_t kLeaderRequest = 6;

    // The member id of the first party record; 0 without a party or while no block is bound.
    static std::uint16_t firstMemberId();
    static bool hasParty() { return firstMemberId() != 0; }
    // The member id of the party's leader, asked from the host.
    static std::int32_t leaderId();
    // In a party that someone else leads; the host is asked only when there is a party.
    static bool ledByOther();
};

}  // namespace tolvaren
