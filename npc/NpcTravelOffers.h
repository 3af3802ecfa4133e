// What an NPC's travel service offers in each zone, and the rule each destination sets.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcTravelOffers {
public:
    static constexpr int kMaxEntries = 2;
    static constexpr int kMaxHighlights = 3;
    // Carried in the bag, it is needed for every destination.
    static constexpr std::int32_t kTicketItem = 1624;
    // The zone of the row that serves every zone without a row of its own.
    static constexpr std::int32_t kOtherZones = 0;

    struct Entry {
        unsigned nameText;
        std::int32_t pictureRow;
        std::int32_t code;
        // A format text filled with fillText (0: nothing filled in).
        unsigned descriptionText;
        unsigned fillText;
        bool wrapped;
        // Description lines, from 0, drawn in the highlight colour.
        std::int32_t highlights[kMaxHighlights];
        std::int32_t highlightCount;
    };
    struct Offer {
        std::int32_t zone;
        Entry entries[kMaxEntries];
        std::int32_t count;
    };

    // The offer of a zone as zoneAt gives it.
    static const Offer& forZone(std::int32_t zone);
    // Whether a player of that level, carrying the ticket or not, with that much available
    // money, may take entry `entry` of the zone's offer.
    static bool allows(std::int32_t zone, std::int32_t entry, std::int32_t level, bool hasTicket,
                       std::uint32_t money);
};

}  // namespace tolvaren
