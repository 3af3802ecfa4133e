/*
 * Turns a world point into a zone number by testing fixed rectangles in order, where the first
 * match returns. zoneAt shares its zone 8 test with callers of inZone8Rectangles. Points that no
 * early rectangle takes are split by z at 64000 and 96000.
 */
#include "hud/WorldZones.h"

namespace tolvaren {

bool inZone8Rectangles(std::int32_t x, std::int32_t z) {
    return (45107 <= x && x <= 58430 && 20704 <= z && z <= 23774) ||
           (45107 <= x && x <= 60222 && 23264 <= z && z <= 31326) ||
           (60527 <= x && x <= 62957 && 28535 <= z && z <= 30197);
}

// The enclaves are tested before the bands that hold them; each bound is strict or inclusive
// exactly as the map was surveyed.
std::int32_t zoneAt(std::int32_t x, std::int32_t z) {
    if ((12716 < x && x < 14289 && 1895 < z && z < 2843) ||
        (27216 < x && x < 29164 && 65614 < z && z < 67070)) {
        return 9;
    }
    if ((23265 < x && x < 28987 && 88999 < z && z < 94000) ||
        (16623 < x && x < 20083 && -516 <= z && z < 2940)) {
        return 10;
    }
    if (40 <= x && x < 9882 && 600 <= z && z < 10660) return 12;
    if (21391 < x && x < 31632 && 41480 < z && z < 50697) return 6;
    // Must precede zone 8, whose first rectangle overlaps this one: (46000, 22000) gives 7 here,
    // yet inZone8Rectangles is true for it.
    if (45294 < x && x < 49518 && 20658 < z && z < 27254) return 7;
    if (inZone8Rectangles(x, z)) return 8;
    if (z < 64000) return 1;
    if (z < 96000) {
        if (x < 30592) return 3;
        // Must come before the zone 4 test, which would otherwise take (40000, 88000).
        if (32000 < x && x < 48640 && 86400 < z && z < 90240) return 15;
        if (z >= 86280) return 4;
        return 2;
    }
    if (31097 < x && x < 49656 && 113453 < z && z < 128000) {
        if (41314 < x && x <= 43434 && 113589 < z && z <= 114912) return 11;
        return 5;
    }
    if (896 < x && x < 11904 && 112928 < z && z < 126880) return 17;
    // Ahead of zone 14, whose second rectangle overlaps it: (10000, 105000) gives 16.
    if (576 <= x && x <= 27968 && 103167 < z && z <= 111392) return 16;
    if ((2944 <= x && x <= 62592 && 96863 < z && z < 102049) ||
        (3008 <= x && x <= 45184 && 103359 < z && z <= 108512)) {
        return 14;
    }
    return 13;
}

}  // namespace tolvaren
