/*
 * Builds the script that stocks a game before play, with each item drawn at random from the item
 * table. The table is sorted once into lists of ids that stack, that don't, and that fit each worn
 * slot; the piece helpers draw from these lists, and itemLine turns a piece into script text. One
 * generator runs through the whole of lines, so the same seed gives the same script, and a draw
 * added or removed changes the items picked after it.
 */
#include "randomplay/StockedGame.h"

#include <cstring>

#include "items/ItemRecord.h"
#include "items/ItemTable.h"
#include "randomplay/PlayRandom.h"

namespace tolvaren::test {

namespace {

// The worn slots 4..13 and the gear code each takes.
constexpr int kWornCodes[10] = {101, 102, 103, 104, 107, 105, 106, 111, 108, 109};

// An id that stacks is in stacking alone. The others are in single, and also in worn[j] when their
// code is the one for slot 4 + j, so gear can turn up in the bag too.
struct Pools {
    std::vector<int> stacking;
    std::vector<int> single;
    std::vector<int> worn[10];
};

// Filled on the first call and kept for the rest of the process, so later changes to the item
// table don't show here.
const Pools& pools() {
    static const Pools p = [] {
        Pools out;
        const ItemTable& table = ItemTable::instance();
        for (int id = 1; id < ItemTable::kLastItemId; ++id) {
            const ItemRecord r = table.record(id);
            // Entries without an icon or a name are left out, so no line hands them out.
            if (r.icon() <= 0 || r.name()[0] == '\0') continue;
            if (r.stackable()) {
                out.stacking.push_back(id);
                continue;
            }
            out.single.push_back(id);
            for (int j = 0; j < 10; ++j) {
                if (r.equipCode() == kWornCodes[j]) out.worn[j].push_back(id);
            }
        }
        return out;
    }();
    return p;
}

// Full durability for an item that has it, as the game hands out a new piece.
int wordOf(int id) {
    // The largest value passed on is 32767; zero, negative and larger values give 0.
    const int most = ItemTable::instance().record(id).maxDurability();
    return most > 0 && most < 0x8000 ? most : 0;
}

// The word stays 0 for a stack; only single pieces carry durability.
StockedGame::Piece stackOf(PlayRandom& r) {
    const int id = r.pick(pools().stacking);
    return {id, r.chance(20) ? r.between(100, 3000) : r.between(1, 60), 0};
}

StockedGame::Piece singleOf(PlayRandom& r, const std::vector<int>& from) {
    const int id = r.pick(from);
    return {id, 1, wordOf(id)};
}

// Nothing inside the text is escaped, so it must not hold a quote mark itself.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Makes its own generator from pick, so equal picks give equal pieces whatever was drawn
// elsewhere.
StockedGame::Piece StockedGame::randomPiece(std::uint64_t pick) {
    PlayRandom r(pick);
    return r.chance(40) ? stackOf(r) : singleOf(r, pools().single);
}

// Item 9, one piece with word 50 in slot 4 of player, gives "item player 4 9 1 50".
std::string StockedGame::itemLine(const char* record, int slot, const Piece& piece) {
    return "item " + std::string(record) + " " + std::to_string(slot) + " " + std::to_string(piece.id) + " " +
           std::to_string(piece.amount) + " " + std::to_string(piece.word);
}

std::vector<std::string> StockedGame::lines(std::uint64_t seed) {
    // The XOR keeps this generator's start apart from one made with the plain seed, as
    // RandomPlayer makes its own.
    PlayRandom r(seed ^ 0x5EED5EEDull);
    // Drawn once and used for the heading, player+749 and guild+0, so the three agree on the
    // player's rank.
    const bool leader = r.chance(50);
    std::vector<std::string> out = {
        "# The player: level 60, money, a guild " + std::string(leader ? "leader" : "member") + ".",
        "set player+1 i32 4711",
        "set player+5 u16 101",
        "settext player+7 " + quoted(kPlayerName),
        "set player+41 u16 60",
        "set player+51 i16 900",
        "set player+53 i16 400",
        "set player+111 i16 700",
        "set player+113 i16 300",
        "set player+727 u32 2000000",
        "set player+731 i32 1000",
        "set player+735 i32 1000",
        std::string("set player+749 u8 ") + (leader ? "1" : "2"),
        "set playerExt+484 u8 3",
        "set playerExt+486 u8 1",
        "# Quick slots 0..3 stacks, worn slots 4..13 gear of their codes, bag cells 15..64 full.",
    };
    for (int s = 0; s < 4; ++s) out.push_back(itemLine("player", s, stackOf(r)));
    for (int j = 0; j < 10; ++j) {
        // A slot whose code no item has gets no line and takes no draw.
        if (!pools().worn[j].empty()) out.push_back(itemLine("player", 4 + j, singleOf(r, pools().worn[j])));
    }
    // Both ends count, so this fills 50 cells; slot 14 gets no line.
    for (int s = 15; s <= 64; ++s) out.push_back(itemLine("player", s, r.chance(40) ? stackOf(r) : singleOf(r, pools().single)));
    out.push_back("# The party: the player and three others.");
    const char* members[4] = {kPlayerName, "Wren", "Tamsin", "Oswin"};
    for (int k = 0; k < 4; ++k) {
        // Party entries are 28 bytes apart. For k = 1 the fields land at 60, 61, 78, 80 and 84,
        // with the values 1, "Wren", 101, 1040 and 1030.
        const std::string at = "party+" + std::to_string(32 + 28 * k);
        out.push_back("set " + at + " u8 1");
        out.push_back("settext party+" + std::to_string(33 + 28 * k) + " " + quoted(members[k]));
        out.push_back("set party+" + std::to_string(50 + 28 * k) + " u16 " + std::to_string(100 + k));
        out.push_back("set party+" + std::to_string(52 + 28 * k) + " u16 " + std::to_string(1000 + 40 * k));
        out.push_back("set party+" + std::to_string(56 + 28 * k) + " i32 " + std::to_string(1000 + 30 * k));
    }
    out.push_back("set party+256 i32 32");
    out.push_back("# The guild: its name, notice, members and lists.");
    out.push_back(std::string("set guild+0 u8 ") + (leader ? "16" : "0"));
    out.push_back("set guild+2 u8 6");
    out.push_back("set guild+3 u8 20");
    out.push_back("settext guild+4 \"Ashford\"");
    out.push_back("settext guild+21 \"Mill\"");
    out.push_back("settext guild+55 \"Muster at the mill\"");
    const char* guildMembers[6] = {kPlayerName, "Orla", "Bram", "Ysolde", "Cato", "Hild"};
    // Guild entries are 22 bytes apart, a flag byte and then the name: i = 1 writes 0 at 333 and
    // "Orla" at 334. Members 0, 2 and 4 get the flag 1.
    for (int i = 0; i < 6; ++i) {
        out.push_back("set guild+" + std::to_string(311 + 22 * i) + " u8 " + (i % 2 == 0 ? "1" : "0"));
        out.push_back("settext guild+" + std::to_string(312 + 22 * i) + " " + quoted(guildMembers[i]));
    }
    out.push_back("set guild+2511 i32 50000");
    out.push_back("set guildLists+24 u8 25");
    out.push_back("set guildLists+27 u8 2");
    out.push_back("settext guildLists+35 \"Riverguard\"");
    out.push_back("settext guildLists+58 \"Oakhold\"");
    out.push_back("# Both storages, the second allowed.");
    out.push_back("set gameState+3343 u8 1");
    for (int i = 0; i < 12; ++i) out.push_back(itemLine("storage1", i, r.chance(50) ? stackOf(r) : singleOf(r, pools().single)));
    for (int i = 0; i < 4; ++i) out.push_back(itemLine("storage2", i, singleOf(r, pools().single)));
    out.push_back("# A trade partner and what it offers; another player's stall.");
    out.push_back("settext trade+1 " + quoted(kPartnerName));
    out.push_back("set trade+23 i32 500");
    // The partner's three pieces go to trade slots 12 to 14.
    for (int i = 0; i < 3; ++i) out.push_back(itemLine("trade", 12 + i, singleOf(r, pools().single)));
    out.push_back("settext shopGoods+325 \"Stallkeeper\"");
    for (int i = 0; i < 5; ++i) {
        out.push_back(itemLine("shopGoods", i, r.chance(50) ? stackOf(r) : singleOf(r, pools().single)));
        // Each piece has its own u32, 4 bytes after the one before: i = 2 writes 300 at
        // shopGoods+172.
        out.push_back("set shopGoods+" + std::to_string(164 + 4 * i) + " u32 " + std::to_string(100 * (i + 1)));
    }
    out.push_back("set shopTime+0 u32 3600000");
    out.push_back("# The NPC shops' goods: four entries at their standard rate.");
    // This 4 has to match the number of entries the loop below answers for.
    out.push_back("answer request 4989 2 1 = 4");
    for (int i = 0; i < 4; ++i) {
        // Entries 0 and 2 stack, 1 and 3 don't, so the shop has both kinds with any seed.
        const int id = i % 2 == 0 ? r.pick(pools().stacking) : r.pick(pools().single);
        out.push_back("answer request 4989 2 2 " + std::to_string(i) + " = " + std::to_string(id));
    }
    out.push_back("answer request 4989 2 3 = 100");
    // Stands after the item lines, so the call finds the whole stock already in the records.
    out.push_back("call loadPlayerItems 0");
    out.push_back("frame 2");
    return out;
}

}  // namespace tolvaren::test
