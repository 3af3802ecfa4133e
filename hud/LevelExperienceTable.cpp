/*
 * Holds one unsigned number for each level from 0 to 110 and hands out either the whole array or,
 * after a range check, a single entry.
 */
#include "hud/LevelExperienceTable.h"

namespace tolvaren {

namespace {

// Above the signed 32-bit maximum, so the entries must stay unsigned; it is the cap shared by
// levels 99 to 110.
constexpr std::uint32_t kTop = 4203214220u;

constexpr std::array<std::uint32_t, LevelExperienceTable::kLevelCount> kEntries = {
    0, 200, 500, 953, 1562, 2330, 3263, 4368, 5652, 7125,
    8797, 10681, 12791, 15143, 17756, 20650, 23850, 27381, 31274, 35562,
    40284, 45482, 51204, 57505, 64446, 72097, 80535, 89850, 100141, 111522,
    124122, 138088, 153587, 170809, 189970, 211319, 235139, 261754, 291537, 324917,
    362385, 404510, 451946, 505450, 565899, 634308, 711857, 799917, 900085, 1014224,
    1144511, 1293492, 1464152, 1659995, 1885140, 2144437, 2443608, 2789411, 3189844, 3654386,
    4194289, 4822934, 5556257, 6413271, 7416695, 8593721, 9976951, 11605537, 13526576, 15796814,
    18484740, 21673154, 25462324, 29973878, 35355600, 41787358, 49488441, 58726649, 69829580, 83198662,
    99326625, 118819299, 142422839, 171057796, 205861812, 248243215, 299948406, 363146713, 440537420, 535484983,
    652190125, 795906683, 973216886, 1192381369, 1463784933, 1800505160, 2219038919u, 2740232101u, 3390471367u, kTop,
    kTop, kTop, kTop, kTop, kTop, kTop, kTop, kTop, kTop, kTop, kTop,
};
// A list one entry short would still compile, with a zero at level 110; these spot checks stop
// that at build time.
static_assert(kEntries[2] == 500 && kEntries[99] == kTop && kEntries[110] == kTop);

}  // namespace

const std::array<std::uint32_t, LevelExperienceTable::kLevelCount>& LevelExperienceTable::entries() {
    return kEntries;
}

std::uint32_t LevelExperienceTable::at(int level) {
    return level >= 0 && level < kLevelCount ? kEntries[static_cast<std::size_t>(level)] : 0;
}

}  // namespace tolvaren
