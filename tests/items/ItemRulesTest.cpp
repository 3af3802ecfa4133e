// Item series, masks, durability kinds, option marks, the checked record accessor, the
// host's item service and putting the table back after run-time changes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "items/MaskItemSet.h"

namespace tolvaren {
namespace {

// The series table as written in the item rules: "series: ranges".
const char* const kSeriesText[] = {
    "1: 960-965", "2: 966-971", "3: 972-977", "4: 1955-1960", "5: 2974-2979",
    "6: 2708, 2717, 2726, 2735, 2744, 2753, 2762, 2771",
    "7: 2709, 2718, 2727, 2736, 2745, 2754, 2763, 2772",
    "8: 2710, 2719, 2728, 2737, 2746, 2755, 2764, 2773",
    "9: 2711, 2720, 2729, 2738, 2747, 2756, 2765, 2774",
    "10: 2712, 2721, 2730, 2739, 2748, 2757, 2766, 2775",
    "11: 2713, 2722, 2731, 2740, 2749, 2758, 2767, 2776",
    "12: 2714, 2723, 2732, 2741, 2750, 2759, 2768, 2777",
    "13: 706-708", "14: 709-711", "15: 712-714", "16: 6, 18, 30",
    "17: 10, 22, 34, 391-399, 688-705", "18: 11, 23, 35, 635-661, 663-665",
    "19: 757-767, 779-789, 800-810", "20: 768-778",
    "22: 1347-1356, 1377-1386, 1407-1416, 1437-1446, 1467-1476, 1497-1506, 1527-1536, 1557-1566",
    "23: 1357-1366, 1387-1396, 1417-1426, 1447-1456, 1477-1486, 1507-1516, 1537-1546, 1567-1576, 1587, 1590, "
    "1593, 1596, 1599, 1602, 1605, 1608",
    "24: 1367-1376, 1397-1406, 1427-1436, 1457-1466, 1487-1496, 1517-1526, 1547-1556, 1577-1586, 1588, 1591, "
    "1594, 1597, 1600, 1603, 1606, 1609",
    "25: 1589, 1592, 1595, 1598, 1601, 1604, 1607, 1610, 1626-1705",
    "26: 1970-1979, 2050-2059, 2130, 2138-2147, 2218, 2226-2235, 2306, 2314-2323, 2394, 2402-2411, 2482, "
    "2490-2499, 2570, 2578-2587, 2658, 2666",
    "27: 1980-1989, 2060-2069, 2131, 2148-2157, 2219, 2236-2245, 2307, 2324-2333, 2395, 2412-2421, 2483, "
    "2500-2509, 2571, 2588-2597, 2659, 2667",
    "28: 1990-1999, 2070-2079, 2132, 2158-2167, 2220, 2246-2255, 2308, 2334-2343, 2396, 2422-2431, 2484, "
    "2510-2519, 2572, 2598-2607, 2660, 2668",
    "30: 1014-1019, 1050-1055, 1086-1091, 1122-1127, 1158-1163, 1194-1199, 1230-1235, 1266-1271, 1302-1307",
    "31: 1020-1025, 1056-1061, 1092-1097, 1128-1133, 1164-1169, 1200-1205, 1236-1241, 1272-1277, 1308-1313",
    "32: 1026-1031, 1062-1067, 1098-1103, 1134-1139, 1170-1175, 1206-1211, 1242-1247, 1278-1283, 1314-1319",
    "33: 2910-2963", "34: 111-114", "35: 115", "36: 719", "37: 715-718, 720-723", "38: 728",
    "39: 724-727, 729-732", "40: 737", "41: 733-736, 738-741", "42: 116, 468-476, 502",
    "43: 74, 80, 86, 92, 98, 104, 110, 122, 367, 405-467, 477-494, 496-501, 503-505",
    "44: 604-613, 675", "45: 534-603, 614-633, 666-673", "46: 909-919", "47: 843-908, 920-941",
    "48: 1772-1782", "49: 1706-1771, 1783-1804", "50: 1829", "51: 1824-1828, 1830-1831",
    "52: 1908-1917, 1967", "53: 1848-1907, 1918-1937, 1961-1966, 1968-1969", "54: 3046-3056",
    "55: 2980-3045, 3057-3078", "57: 2847", "58: 1338", "59: 1346", "60: 2701", "61: 2815",
    "62: 3115", "63: 3150", "64: 3556",
};

// One inclusive run of ids belonging to one series. A single id is stored with first equal to
// last, so the loops need no separate case for it.
struct Range {
    int series, first, last;
};

// Splits each text line at the colon, then the rest at the commas, and gives one Range per part.
// "16: 6, 18, 30" becomes {16, 6, 6}, {16, 18, 18} and {16, 30, 30}; "1: 960-965" becomes {1, 960,
// 965}.
std::vector<Range> parseSeries() {
    std::vector<Range> out;
    for (const char* line : kSeriesText) {
        std::string s = line;
        const auto colon = s.find(':');
        const int series = std::stoi(s.substr(0, colon));
        std::stringstream rest(s.substr(colon + 1));
        std::string part;
        while (std::getline(rest, part, ',')) {
            // No id in the text is negative, so a dash can only separate two ends. Without one,
            // find gives npos and substr(0, npos) is the whole part. The blank left after each
            // comma does no harm because stoi skips leading white space.
            const auto dash = part.find('-');
            const int first = std::stoi(part.substr(0, dash));
            const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
            out.push_back({series, first, last});
        }
    }
    return out;
}

// The text is first spread into one map entry per id, and itemCategory is then held against that
// map at the range edges and over a full sweep. An id missing from the map is expected to answer
// 0.
TEST(ItemCategory, EveryIdAndTheEdgesOfEveryRange) {
    const std::vector<Range> ranges = parseSeries();
    std::map<int, int> expected;
    for (const Range& r : ranges) {
        for (int id = r.first; id <= r.last; ++id) {
            // emplace leaves an existing key alone and reports false, so an id written in two
            // ranges stops the test here instead of leaving the expected series to the order of
            // the lines.
            ASSERT_TRUE(expected.emplace(id, r.series).second) << "ranges overlap at " << id;
        }
    }
    for (const Range& r : ranges) {
        EXPECT_EQ(itemCategory(r.first), r.series) << r.first;
        EXPECT_EQ(itemCategory(r.last), r.series) << r.last;
        // The neighbour of a range is not always outside every series. 965 ends series 1 and 966
        // starts series 2, while 959 belongs to none, so the expected answer is looked up rather
        // than taken as 0.
        for (int outside : {r.first - 1, r.last + 1}) {
            const auto it = expected.find(outside);
            EXPECT_EQ(itemCategory(outside), it == expected.end() ? 0 : it->second) << outside;
        }
    }
    // Runs past both ends of the ids, so zero, negative ids and those above 3580 must answer 0 as
    // well. find is used because operator[] would add an entry for every id asked about.
    for (int id = -5; id <= 3590; ++id) {
        const auto it = expected.find(id);
        ASSERT_EQ(itemCategory(id), it == expected.end() ? 0 : it->second) << id;
    }
    // These three numbers are skipped in the series text, so no id may answer with them.
    for (int never : {21, 29, 56}) {
        for (int id = 1; id <= 3580; ++id) {
            ASSERT_NE(itemCategory(id), never);
        }
    }
}

TEST(ItemCategory, NamedCases) {
    // 1104 follows the last id of 1098-1103 and 2716 sits between 2714 and 2717, so both fall in
    // gaps. The INT_MIN and INT_MAX rows cover the extremes that the sweep above cannot reach.
    const std::pair<int, int> cases[] = {
        {1338, 58}, {3556, 64}, {1098, 32}, {1104, 0}, {2708, 6}, {2716, 0}, {352, 0}, {0, 0},
        {INT_MIN, 0}, {INT_MAX, 0}, {3581, 0}, {-1, 0},
    };
    for (const auto& [id, series] : cases) {
        EXPECT_EQ(itemCategory(id), series) << id;
    }
}

TEST(Masks, SevenMasksInOrder) {
    const int masks[] = {1338, 1346, 2701, 2815, 3115, 3150, 3556};
    // Positions count from 0 and follow the order of the typed list, so a change of order fails
    // even when the same seven ids are present.
    MaskItemSet set;
    ASSERT_EQ(set.count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(set.itemId(i), masks[i]);
        EXPECT_TRUE(set.containsItemId(masks[i]));
        EXPECT_TRUE(isMaskItem(masks[i]));
    }
    // The positions just outside the seven answer 0, which is not a mask id, so a caller can tell
    // that there is none.
    EXPECT_EQ(set.itemId(7), 0);
    EXPECT_EQ(set.itemId(-1), 0);
    for (int other : {0, -1, 1337, 1339, 1345, 2700, 2816, 3557, 3581}) {
        EXPECT_FALSE(isMaskItem(other)) << other;
        EXPECT_FALSE(set.containsItemId(other)) << other;
    }
}

TEST(OptionCount, Table) {
    // Word from (level, variant) of slots 1, 2, 3.
    auto word = [](int l1, int v1, int l2, int v2, int l3, int v3) {
        // Levels take three bits and variants two, with slot 1 highest: bits 12-14 and 10-11, then
        // 7-9 and 5-6, then 2-4 and 0-1. Nothing is masked, so a level above 7 or a variant above
        // 3 would spill into its neighbour. word(2, 0, 0, 3, 4, 1) is 8192 + 96 + 16 + 1 = 0x2071.
        return (l1 << 12) | (v1 << 10) | (l2 << 7) | (v2 << 5) | (l3 << 2) | v3;
    };
    // Each row fits one sum: the slots with a level above 0, plus the variant of the last slot
    // without one. For levels 2, 0, 4 that is two filled slots plus slot 2's variant 3, giving 5.
    const struct {
        int word, count;
    } cases[] = {
        {word(1, 3, 2, 3, 3, 3), 3},  // three levels: the variants do not matter
        {word(7, 0, 7, 0, 7, 0), 3},
        {word(5, 0, 0, 0, 0, 2), 3},  // one filled, slot 3's variant gives two empty
        {word(0, 3, 0, 0, 0, 0), 0},  // nothing set and slot 3's variant 0
        {word(0, 0, 0, 0, 0, 1), 1},
        {word(2, 0, 0, 3, 4, 1), 5},  // slot 3 filled: slot 2's variant
        {word(0, 2, 3, 0, 4, 0), 4},  // slots 2 and 3 filled: slot 1's variant
        {word(6, 1, 0, 0, 0, 0), 1},
        {0x8000 | word(1, 0, 0, 0, 0, 0), 1},  // the options flag is not an option slot
        {0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(optionCount(c.word), c.count) << std::hex << c.word;
    }
}

TEST(DurabilityKind, Table) {
    // 352 has no durability, 116 has 3600 hundredths.
    const struct {
        // index is one less than the item id, so 351 is item 352 and 115 is item 116. An item with
        // durability gives 2 when bit 0x8000 of the word is set and 1 when it is clear, even for a
        // word of 0. An item without durability, or an index with no item, gives 0 whatever the
        // word.
        int index, word, kind;
    } cases[] = {
        {351, 0x8000, 0}, {351, 0, 0}, {115, 0x8000, 2}, {115, 0xFFFF, 2}, {115, 3600, 1},
        {115, 0x7FFF, 1}, {115, 0, 1}, {-1, 0x8000, 0}, {3580, 0x8000, 0}, {3581, 100, 0}, {INT_MIN, 0x8000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(durabilityKind(c.index, c.word), c.kind) << c.index << " " << c.word;
    }
}

TEST(ItemTableAccess, OutsideTheTableReadsTheEmptyRecord) {
    const ItemTable& t = ItemTable::instance();
    // Ids start at 1, so 0 must not reach item 1. INT_MIN is included because taking one from it
    // to get an index would overflow an int.
    for (int id : {0, 3581, -1, -3580, INT_MIN, INT_MAX, 100000}) {
        SCOPED_TRACE(id);
        const ItemRecord r = t.record(id);
        EXPECT_EQ(r.id(), 0);
        EXPECT_STREQ(r.name(), "");
        EXPECT_STREQ(r.description(), "");
        EXPECT_EQ(r.icon(), 0);
        EXPECT_FALSE(r.stackable());
        EXPECT_EQ(r.maxDurability(), 0);
        EXPECT_EQ(r.equipCode(), 0);
    }
    // Index 3580 is inside the table but holds the empty last record, so it reads the same as the
    // indexes outside.
    for (int index : {-1, 3580, 3581, INT_MIN, INT_MAX}) {
        EXPECT_EQ(t.recordAt(index).id(), 0) << index;
        EXPECT_STREQ(itemName(index), "") << index;
        EXPECT_STREQ(itemDescription(index), "") << index;
    }
    // The two accessors differ by one: record takes an id and recordAt an index. itemName takes an
    // index too, so 351 names item 352.
    EXPECT_EQ(t.record(3580).id(), 3580);
    EXPECT_EQ(t.recordAt(0).id(), 1);
    EXPECT_STREQ(itemName(351), t.record(352).name());
    EXPECT_STRNE(itemName(351), "");
}

TEST(ItemTableAccess, TextWithoutTerminatorReadsEmpty) {
    ItemTable& t = ItemTable::instance();
    // Records are 368 bytes, with the name at offset 40 in a field of 72. Filling all 72 leaves no
    // terminating zero, so a plain string read would run on into the fields behind it.
    std::memset(t.data() + 0 * 368 + 40, 'x', 72);  // the host scribbles over item 1's name
    EXPECT_STREQ(itemName(0), "");
    // The table is one shared instance, so the overwritten name would otherwise still be there for
    // later tests in the same process.
    t.restore();
    EXPECT_STRNE(itemName(0), "");
}

TEST(ItemTableAccess, FieldWritesAndRestore) {
    ItemTable& t = ItemTable::instance();
    // Kept to compare after restore, which must rewrite the bytes in place so that a pointer taken
    // earlier stays good.
    std::uint8_t* address = t.data();
    const int before = t.record(2841).defence();
    ASSERT_TRUE(t.setField(2840, ItemRecord::Defence, before + 20));
    // setField takes an index, so 2840 is item 2841. This second raise starts from the value just
    // written, which is why the total is before + 40 and not before + 20.
    ASSERT_TRUE(t.setField(2840, ItemRecord::Defence, t.record(2841).defence() + 20));
    EXPECT_EQ(t.record(2841).defence(), before + 40);
    ASSERT_TRUE(t.setField(2804, ItemRecord::BuyPrice, 10000));
    EXPECT_EQ(t.record(2805).buyPrice(), 10000);
    // Neither the empty record nor anything outside the table can be written.
    EXPECT_FALSE(t.setField(3580, ItemRecord::Defence, 5));
    EXPECT_FALSE(t.setField(-1, ItemRecord::Defence, 5));
    EXPECT_FALSE(t.setField(INT_MAX, ItemRecord::Defence, 5));
    EXPECT_EQ(t.record(3581).defence(), 0);
    // Undoes all the accepted writes together: the defence raised twice and the price set to
    // 10000.
    t.restore();
    EXPECT_EQ(t.record(2841).defence(), before);
    EXPECT_EQ(t.record(2805).buyPrice(), 1000000);
    EXPECT_EQ(t.data(), address);
    EXPECT_EQ(&ItemTable::instance(), &t);
}

// Stands in for the host. record is a static member, so its address is an ordinary function
// pointer with no object behind it, and the log it fills has to be static too.
struct HostRequestLog {
    static inline std::vector<std::vector<int>> calls;
    static std::int32_t record(std::int32_t code, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        calls.push_back({code, a, b, c, d});
        // The answer depends on the first argument, so the test can tell that the host's own value
        // is passed back: 5 gives 75 and 8 gives 78.
        return 70 + a;
    }
};

TEST(ItemService, AsksTheHostAndAnswersZeroWithoutIt) {
    // No hostRequest has been set yet, so both requests must answer 0 without calling anything.
    HostCallbacks host;
    EXPECT_EQ(requestItemService(host, 5, 1338), 0);
    EXPECT_EQ(requestItemServiceData(host, 1, 3, 12), 0);
    host.hostRequest = &HostRequestLog::record;
    // The static log outlives a single run of the test, so entries from an earlier run would break
    // the exact comparison below.
    HostRequestLog::calls.clear();
    EXPECT_EQ(requestItemService(host, 5, 1338), 75);
    EXPECT_EQ(requestItemServiceData(host, 2, 40, 13), 78);
    // Both requests use code 5999. The first passes its two values and fills up with zeros; the
    // second puts 8 in front and moves its own three values one place along.
    const std::vector<std::vector<int>> expected = {{5999, 5, 1338, 0, 0}, {5999, 8, 2, 40, 13}};
    EXPECT_EQ(HostRequestLog::calls, expected);
}

}  // namespace
}  // namespace tolvaren
