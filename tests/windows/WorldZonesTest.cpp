#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hud/MasterySlots.h"
#include "hud/WorldZones.h"

namespace tolvaren {
namespace {

struct ZoneCase {
    std::int32_t x, z, zone;
};

TEST(WorldZonesTest, EdgesOfTheZones) {
    const ZoneCase cases[] = {
        // Zone 9, first rectangle: strict on every side.
        {12717, 1896, 9}, {12716, 1896, 1}, {12717, 1895, 1}, {14288, 2842, 9}, {14289, 2842, 1},
        {14288, 2843, 1},
        // Zone 9, second rectangle, inside the middle band.
        {28000, 66000, 9}, {27216, 66000, 3}, {29164, 66000, 3},
        // Zone 10: its lower z bound is inclusive.
        {16624, -516, 10}, {16624, -517, 1}, {20082, 2939, 10}, {20083, 2939, 1}, {16624, 2940, 1},
        {25000, 90000, 10}, {23265, 90000, 3}, {28987, 90000, 3},
        // Zone 12: inclusive low, strict high.
        {40, 600, 12}, {9881, 10659, 12}, {39, 600, 1}, {40, 599, 1}, {9882, 10659, 1},
        {9881, 10660, 1},
        // Zone 6 and 7.
        {21392, 41481, 6}, {21391, 41481, 1}, {31631, 50696, 6}, {31632, 50696, 1},
        {45295, 20659, 7}, {45294, 20700, 1}, {49517, 27253, 7},
        // Zone 8: one point in each rectangle, inclusive edges, the gap between them.
        {50000, 20704, 8}, {59000, 25000, 8}, {61000, 29000, 8}, {60300, 25000, 1},
        {45107, 20704, 8}, {45106, 23000, 1}, {58430, 23774, 8}, {58431, 23000, 1},
        {60222, 31326, 8}, {60222, 31327, 1}, {60527, 28535, 8}, {62957, 30197, 8},
        {62958, 30000, 1}, {60526, 29000, 1},
        // The southern band ends below 64000.
        {-100000, -100000, 1}, {100000, 63999, 1},
        // The middle band.
        {30591, 64000, 3}, {30592, 64000, 2}, {40000, 86401, 15}, {40000, 86400, 4},
        {40000, 90240, 4}, {32000, 88000, 4}, {32001, 88000, 15}, {48640, 88000, 4},
        {31000, 86279, 2}, {31000, 86280, 4}, {31000, 95999, 4}, {-5, 95999, 3},
        // The northern band.
        {42000, 114000, 11}, {42000, 113500, 5}, {41314, 114000, 5}, {43434, 114912, 11},
        {43435, 114000, 5}, {42000, 113589, 5}, {42000, 114913, 5}, {31098, 113454, 5},
        {31097, 120000, 13}, {49656, 120000, 13}, {42000, 128000, 13},
        {5000, 120000, 17}, {896, 120000, 13}, {897, 112929, 17}, {11903, 126879, 17},
        {10000, 105000, 16}, {576, 103168, 16}, {575, 105000, 13}, {27968, 111392, 16},
        {27969, 105000, 14}, {30000, 105000, 14}, {50000, 105000, 13}, {45184, 108512, 14},
        {45185, 105000, 13}, {5000, 100000, 14}, {1000, 100000, 13}, {2944, 96864, 14},
        {2944, 96863, 13}, {62592, 102048, 14}, {62593, 100000, 13}, {30000, 102049, 13},
        {0, 96000, 13}, {0, 1000000, 13},
        {INT32_MIN, INT32_MIN, 1}, {INT32_MAX, INT32_MAX, 13}, {INT32_MIN, INT32_MAX, 13},
    };
    for (const ZoneCase& c : cases) {
        EXPECT_EQ(zoneAt(c.x, c.z), c.zone) << "(" << c.x << ", " << c.z << ")";
    }
}

// Offsets of the records: quick-slot words at 695/711 + 4s + 2p, kind bytes at 194 + g.
class MasterySlotTest : public ::testing::Test {
protected:
    void setSlot(int s, std::int16_t group, std::int16_t level) {
        std::memcpy(&characterBytes[695 + 4 * s], &group, 2);
        std::memcpy(&characterBytes[711 + 4 * s], &level, 2);
    }
    std::vector<std::uint8_t> characterBytes = std::vector<std::uint8_t>(CharacterRecord::kSize);
    std::vector<std::uint8_t> extendedBytes =
        std::vector<std::uint8_t>(CharacterExtendedRecord::kSize);
    CharacterRecord character{characterBytes.data()};
    CharacterExtendedRecord extended{extendedBytes.data()};
};

TEST_F(MasterySlotTest, KindByteOfTheFirstAssignment) {
    extendedBytes[194] = 3;
    extendedBytes[195] = 0;
    extendedBytes[197] = 8;
    setSlot(0, 0, 2);
    setSlot(1, 1, 0);   // a group without a kind: its byte, 0
    setSlot(2, 3, 9);
    setSlot(3, 3, 10);  // no level
    EXPECT_EQ(masteryKindOfSlot(0, character, extended), 3);
    EXPECT_EQ(masteryKindOfSlot(1, character, extended), 0);
    EXPECT_EQ(masteryKindOfSlot(2, character, extended), 8);
    EXPECT_EQ(masteryKindOfSlot(3, character, extended), -1);
    EXPECT_EQ(masteryKindOfSlot(-1, character, extended), -1);
    EXPECT_EQ(masteryKindOfSlot(4, character, extended), -1);
    // Stray words name no kind.
    setSlot(0, 4, 2);
    EXPECT_EQ(masteryKindOfSlot(0, character, extended), -1);
    setSlot(0, 0, 11);
    EXPECT_EQ(masteryKindOfSlot(0, character, extended), -1);
    setSlot(0, -1, 0);
    EXPECT_EQ(masteryKindOfSlot(0, character, extended), -1);
    // The second assignment does not count.
    setSlot(1, 0, 10);
    std::int16_t second = 2;
    std::memcpy(&characterBytes[711 + 4 + 2], &second, 2);
    EXPECT_EQ(masteryKindOfSlot(1, character, extended), -1);
}

}  // namespace
}  // namespace tolvaren
