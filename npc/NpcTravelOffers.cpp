/*
 * Holds one fixed row of destinations per zone and the level, ticket and money rules for taking
 * them. forZone picks the row to show and allows judges an entry by its index in that row, so
 * reordering entries in the table means changing the index tests too.
 */
#include "npc/NpcTravelOffers.h"

namespace tolvaren {

namespace {

using Entry = NpcTravelOffers::Entry;
using Offer = NpcTravelOffers::Offer;

// The kOtherZones row must stay last, because forZone falls back to the last element without
// checking its zone.
constexpr Offer kOffers[] = {
    {2,
     {{579, 2, 2, 1401, 244, false, {4, 6, 7}, 3}, {1330, 7, 14, 1401, 244, false, {4, 6, 7}, 3}},
     2},
    {3,
     {{579, 2, 2, 680, 454, false, {4}, 1}, {1191, 6, 10, 1199, 454, true, {5, 6}, 2}},
     2},
    {5,
     {{244, 0, 0, 580, 579, false, {4, 6, 7}, 3}, {454, 1, 1, 580, 579, false, {4, 6, 7}, 3}},
     2},
    {13, {{679, 3, 4, 1110, 0, true, {}, 0}}, 1},
    {16, {{454, 3, 11, 1199, 1191, true, {5, 6}, 2}}, 1},
    // No line of this description is marked.
    {17, {{244, 0, 15, 1402, 1330, true, {}, 0}}, 1},
    {NpcTravelOffers::kOtherZones, {{676, 3, 3, 681, 676, false, {4, 6, 7}, 3}}, 1},
};

}  // namespace

const Offer& NpcTravelOffers::forZone(std::int32_t zone) {
    for (const Offer& o : kOffers) {
        if (o.zone == zone) return o;
    }
    return kOffers[sizeof kOffers / sizeof kOffers[0] - 1];
}

bool NpcTravelOffers::allows(std::int32_t zone, std::int32_t entry, std::int32_t level,
                             bool hasTicket, std::uint32_t money) {
    if (zone == 13) return hasTicket && money >= 50000;
    // A level below the bound falls through: in zone 16, level 56 passes with the ticket and
    // 100000, while level 55 reaches the test against 65 and is refused.
    if ((zone == 3 && entry == 1) || zone == 16) {
        if (level >= 56) return hasTicket && money >= 100000;
    } else if ((zone == 2 && entry == 1) || zone == 17) {
        if (level >= 70) return hasTicket && money >= 300000;
    }
    if (forZone(zone).zone == kOtherZones) return hasTicket && money >= 100000;
    if (level < 65 || !hasTicket) return false;
    if (zone == 5 && entry == 0) return money >= 1000;
    return true;
}

}  // namespace tolvaren
