/*
 * Answers item questions from three sources: series numbers come from a lookup table built at
 * compile time, durability and texts from the writable ItemTable, and option counts from the bits
 * of the item's word alone. The two service requests forward their arguments to a host callback
 * and hand back its answer. Series and mask checks take an item id, whereas the durability and
 * text functions take a record index, the id minus 1; mixing them up reads a neighbouring item
 * without an error.
 */
#include "items/ItemRules.h"

#include <array>

#include "bridge/HostCalls.h"
#include "items/ItemTable.h"

namespace tolvaren {

namespace {

struct SeriesRange {
    std::uint8_t series;
    std::uint16_t first;
    std::uint16_t last;
};

// Order has no effect, since no id may occur twice. Series 21, 29 and 56 own no range, so
// itemCategory never returns them.
constexpr SeriesRange kSeriesRanges[] = {
    {1, 960, 965}, {2, 966, 971}, {3, 972, 977}, {4, 1955, 1960}, {5, 2974, 2979},
    {6, 2708, 2708}, {6, 2717, 2717}, {6, 2726, 2726}, {6, 2735, 2735}, {6, 2744, 2744}, {6, 2753, 2753}, {6, 2762, 2762}, {6, 2771, 2771},
    {7, 2709, 2709}, {7, 2718, 2718}, {7, 2727, 2727}, {7, 2736, 2736}, {7, 2745, 2745}, {7, 2754, 2754}, {7, 2763, 2763}, {7, 2772, 2772},
    {8, 2710, 2710}, {8, 2719, 2719}, {8, 2728, 2728}, {8, 2737, 2737}, {8, 2746, 2746}, {8, 2755, 2755}, {8, 2764, 2764}, {8, 2773, 2773},
    {9, 2711, 2711}, {9, 2720, 2720}, {9, 2729, 2729}, {9, 2738, 2738}, {9, 2747, 2747}, {9, 2756, 2756}, {9, 2765, 2765}, {9, 2774, 2774},
    {10, 2712, 2712}, {10, 2721, 2721}, {10, 2730, 2730}, {10, 2739, 2739}, {10, 2748, 2748}, {10, 2757, 2757}, {10, 2766, 2766}, {10, 2775, 2775},
    {11, 2713, 2713}, {11, 2722, 2722}, {11, 2731, 2731}, {11, 2740, 2740}, {11, 2749, 2749}, {11, 2758, 2758}, {11, 2767, 2767}, {11, 2776, 2776},
    {12, 2714, 2714}, {12, 2723, 2723}, {12, 2732, 2732}, {12, 2741, 2741}, {12, 2750, 2750}, {12, 2759, 2759}, {12, 2768, 2768}, {12, 2777, 2777},
    {13, 706, 708}, {14, 709, 711}, {15, 712, 714},
    {16, 6, 6}, {16, 18, 18}, {16, 30, 30},
    {17, 10, 10}, {17, 22, 22}, {17, 34, 34}, {17, 391, 399}, {17, 688, 705},
    {18, 11, 11}, {18, 23, 23}, {18, 35, 35}, {18, 635, 661}, {18, 663, 665},
    {19, 757, 767}, {19, 779, 789}, {19, 800, 810},
    {20, 768, 778},
    {22, 1347, 1356}, {22, 1377, 1386}, {22, 1407, 1416}, {22, 1437, 1446}, {22, 1467, 1476}, {22, 1497, 1506}, {22, 1527, 1536}, {22, 1557, 1566},
    {23, 1357, 1366}, {23, 1387, 1396}, {23, 1417, 1426}, {23, 1447, 1456}, {23, 1477, 1486}, {23, 1507, 1516}, {23, 1537, 1546}, {23, 1567, 1576},
    {23, 1587, 1587}, {23, 1590, 1590}, {23, 1593, 1593}, {23, 1596, 1596}, {23, 1599, 1599}, {23, 1602, 1602}, {23, 1605, 1605}, {23, 1608, 1608},
    {24, 1367, 1376}, {24, 1397, 1406}, {24, 1427, 1436}, {24, 1457, 1466}, {24, 1487, 1496}, {24, 1517, 1526}, {24, 1547, 1556}, {24, 1577, 1586},
    {24, 1588, 1588}, {24, 1591, 1591}, {24, 1594, 1594}, {24, 1597, 1597}, {24, 1600, 1600}, {24, 1603, 1603}, {24, 1606, 1606}, {24, 1609, 1609},
    {25, 1589, 1589}, {25, 1592, 1592}, {25, 1595, 1595}, {25, 1598, 1598}, {25, 1601, 1601}, {25, 1604, 1604}, {25, 1607, 1607}, {25, 1610, 1610}, {25, 1626, 1705},
    {26, 1970, 1979}, {26, 2050, 2059}, {26, 2130, 2130}, {26, 2138, 2147}, {26, 2218, 2218}, {26, 2226, 2235}, {26, 2306, 2306}, {26, 2314, 2323},
    {26, 2394, 2394}, {26, 2402, 2411}, {26, 2482, 2482}, {26, 2490, 2499}, {26, 2570, 2570}, {26, 2578, 2587}, {26, 2658, 2658}, {26, 2666, 2666},
    {27, 1980, 1989}, {27, 2060, 2069}, {27, 2131, 2131}, {27, 2148, 2157}, {27, 2219, 2219}, {27, 2236, 2245}, {27, 2307, 2307}, {27, 2324, 2333},
    {27, 2395, 2395}, {27, 2412, 2421}, {27, 2483, 2483}, {27, 2500, 2509}, {27, 2571, 2571}, {27, 2588, 2597}, {27, 2659, 2659}, {27, 2667, 2667},
    {28, 1990, 1999}, {28, 2070, 2079}, {28, 2132, 2132}, {28, 2158, 2167}, {28, 2220, 2220}, {28, 2246, 2255}, {28, 2308, 2308}, {28, 2334, 2343},
    {28, 2396, 2396}, {28, 2422, 2431}, {28, 2484, 2484}, {28, 2510, 2519}, {28, 2572, 2572}, {28, 2598, 2607}, {28, 2660, 2660}, {28, 2668, 2668},
    {30, 1014, 1019}, {30, 1050, 1055}, {30, 1086, 1091}, {30, 1122, 1127}, {30, 1158, 1163}, {30, 1194, 1199}, {30, 1230, 1235}, {30, 1266, 1271}, {30, 1302, 1307},
    {31, 1020, 1025}, {31, 1056, 1061}, {31, 1092, 1097}, {31, 1128, 1133}, {31, 1164, 1169}, {31, 1200, 1205}, {31, 1236, 1241}, {31, 1272, 1277}, {31, 1308, 1313},
    {32, 1026, 1031}, {32, 1062, 1067}, {32, 1098, 1103}, {32, 1134, 1139}, {32, 1170, 1175}, {32, 1206, 1211}, {32, 1242, 1247}, {32, 1278, 1283}, {32, 1314, 1319},
    {33, 2910, 2963},
    {34, 111, 114}, {35, 115, 115}, {36, 719, 719}, {37, 715, 718}, {37, 720, 723}, {38, 728, 728},
    {39, 724, 727}, {39, 729, 732}, {40, 737, 737}, {41, 733, 736}, {41, 738, 741},
    {42, 116, 116}, {42, 468, 476}, {42, 502, 502},
    {43, 74, 74}, {43, 80, 80}, {43, 86, 86}, {43, 92, 92}, {43, 98, 98}, {43, 104, 104}, {43, 110, 110}, {43, 122, 122},
    {43, 367, 367}, {43, 405, 467}, {43, 477, 494}, {43, 496, 501}, {43, 503, 505},
    {44, 604, 613}, {44, 675, 675}, {45, 534, 603}, {45, 614, 633}, {45, 666, 673},
    {46, 909, 919}, {47, 843, 908}, {47, 920, 941}, {48, 1772, 1782}, {49, 1706, 1771}, {49, 1783, 1804},
    {50, 1829, 1829}, {51, 1824, 1828}, {51, 1830, 1831},
    {52, 1908, 1917}, {52, 1967, 1967}, {53, 1848, 1907}, {53, 1918, 1937}, {53, 1961, 1966}, {53, 1968, 1969},
    {54, 3046, 3056}, {55, 2980, 3045}, {55, 3057, 3078}, {57, 2847, 2847},
    {58, 1338, 1338}, {59, 1346, 1346}, {60, 2701, 2701}, {61, 2815, 2815}, {62, 3115, 3115}, {63, 3150, 3150}, {64, 3556, 3556},
};

// The ranges never overlap, so one lookup table indexed by id answers every call.
constexpr std::array<std::uint8_t, ItemTable::kLastItemId + 1> buildSeriesTable() {
    // The braces zero the array, so an id in no range, and the spare entry 0 that lets ids index
    // directly, read as series 0. Ids 960 to 965 get 1, for example, while 959 stays 0.
    std::array<std::uint8_t, ItemTable::kLastItemId + 1> table{};
    for (const SeriesRange& r : kSeriesRanges) {
        for (int id = r.first; id <= r.last; ++id) {
            table[static_cast<std::size_t>(id)] = r.series;
        }
    }
    return table;
}

constexpr auto kSeriesTable = buildSeriesTable();

// Counts how often each id is covered and fails at the second hit. Without this check an overlap
// would go unnoticed, because buildSeriesTable lets the later range overwrite the earlier one.
constexpr bool seriesRangesDisjoint() {
    std::array<int, ItemTable::kLastItemId + 1> hits{};
    for (const SeriesRange& r : kSeriesRanges) {
        // Tested before the inner loop, so that no bad bound can index past hits; a reversed range
        // would otherwise just cover nothing.
        if (r.first < 1 || r.last > ItemTable::kLastItemId || r.first > r.last) {
            return false;
        }
        for (int id = r.first; id <= r.last; ++id) {
            if (++hits[static_cast<std::size_t>(id)] > 1) {
                return false;
            }
        }
    }
    return true;
}
static_assert(seriesRangesDisjoint(), "series ranges must lie in 1..3580 and not overlap");

constexpr int kItemServiceRequest = 5999;
constexpr int kItemServiceDataSubCode = 8;

}  // namespace

int itemCategory(int itemId) {
    if (itemId < 1 || itemId > ItemTable::kLastItemId) {
        return 0;
    }
    return kSeriesTable[static_cast<std::size_t>(itemId)];
}

// The seven ids are also the whole of series 58 to 64, one id each, so a change to kMaskItems has
// to be matched in kSeriesRanges if that pairing is to hold.
bool isMaskItem(int itemId) {
    for (int mask : kMaskItems) {
        if (mask == itemId) {
            return true;
        }
    }
    return false;
}

// The record decides first: a maximum of 0 gives 0 whatever the word holds, and so does an index
// outside the table, which reads the empty record. Otherwise bit 15 of the word separates the two
// meanings, so plain durabilities stay below 32768: 1500 gives 1, 0x9002 gives 2.
int durabilityKind(int index, int durabilityOrOptions) {
    if (ItemTable::instance().recordAt(index).maxDurability() == 0) {
        return 0;
    }
    return (durabilityOrOptions & 0x8000) != 0 ? 2 : 1;
}

// The levels take three bits each, from bits 12, 7 and 2 up, with a two-bit value below each. For
// 0x9002, level1 is 1 and the other two are 0, so one slot is filled; level3 is 0, so the lowest
// two bits add 2 and the result is 3. Bit 15 is not tested, so the caller has to know that the
// word carries options, as durabilityKind tells.
int optionCount(int durabilityOrOptions) {
    const int w = durabilityOrOptions;
    const int level1 = (w >> 12) & 7;
    const int level2 = (w >> 7) & 7;
    const int level3 = (w >> 2) & 7;
    const int filled = (level1 != 0) + (level2 != 0) + (level3 != 0);
    int empty = 0;
    // The search runs from the third slot back to the first, and just one slot's two bits are
    // used. With all three levels set, nothing is added.
    if (level3 == 0) {
        empty = w & 3;
    } else if (level2 == 0) {
        empty = (w >> 5) & 3;
    } else if (level1 == 0) {
        empty = (w >> 10) & 3;
    }
    return filled + empty;
}

const char* itemName(int index) {
    // The pointer leads into the table's bytes, not into the temporary record, so it outlives this
    // call but shows later writes to the table.
    return ItemTable::instance().recordAt(index).name();
}

const char* itemDescription(int index) {
    return ItemTable::instance().recordAt(index).description();
}

std::int32_t requestItemService(const HostCallbacks& host, int subCode, int value) {
    // A missing callback is reported and answered with 0, which the caller cannot tell from a 0
    // returned by the host.
    if (host.hostRequest == nullptr) {
        hostcall::reportUnregistered("hostRequest");
        return 0;
    }
    return host.hostRequest(kItemServiceRequest, subCode, value, 0, 0);
}

std::int32_t requestItemServiceData(const HostCallbacks& host, int group, int level, int value) {
    if (host.hostRequest == nullptr) {
        hostcall::reportUnregistered("hostRequest");
        return 0;
    }
    return host.hostRequest(kItemServiceRequest, kItemServiceDataSubCode, group, level, value);
}

}  // namespace tolvaren
