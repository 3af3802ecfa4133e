// The seventeen zones of the game world.
#pragma once

#include <cstdint>

namespace tolvaren {

inline constexpr std::int32_t kZoneCount = 17;

// Zone 1..17 of the world point (x, z); every point lies in a zone.
std::int32_t zoneAt(std::int32_t x, std::int32_t z);

// Inside one of the three rectangles of zone 8, whatever zone an enclave gives the point.
bool inZone8Rectangles(std::int32_t x, std::int32_t z);

}  // namespace tolvaren
