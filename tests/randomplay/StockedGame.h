// The game state the random player starts from, as script lines a host runs: a player with a
// full bag (one piece in a slot of an item that does not stack, stacks only of items that do),
// worn gear and quick slots, a party, a guild with its lists, both storages, a trade partner,
// another player's stall and the NPC shops' goods answers. The seed picks the items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolvaren::test {

class StockedGame {
public:
    static constexpr const char* kPlayerName = "Rover";
    static constexpr const char* kPartnerName = "Partner";

    static std::vector<std::string> lines(std::uint64_t seed);
    // An item a host could put into a bag cell: id, amount and word, as the seed's stock has them.
    struct Piece {
        int id = 0;
        int amount = 0;
        int word = 0;
    };
    static Piece randomPiece(std::uint64_t pick);
    // The item line "item RECORD SLOT ID AMOUNT WORD" for it.
    static std::string itemLine(const char* record, int slot, const Piece& piece);
};

}  // namespace tolvaren::test
