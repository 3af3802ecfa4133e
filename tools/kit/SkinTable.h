// The image bank's slot table: which file each slot loads, as the game names it ("rz2\w014.vz"),
// and the region maps that are read for their colours.
#pragma once

#include <span>
#include <string>

namespace tolvaren::kit {

struct SkinSlot {
    int slot;
    std::string gameName;  // backslash-separated, case kept
};

struct RegionMapSpec {
    const char* gameName;
    int width;
    int height;
};

class SkinTable {
public:
    // The 225 slots that load an image, ascending (8, 10 to 35, 165 and 172 are not among them).
    static std::span<const SkinSlot> slots();
    // Empty when the slot loads no image.
    static std::string gameName(int slot);
    static std::span<const RegionMapSpec> regionMaps();
    // "rz2\w014.vz" -> "rz2/w014.vz"; "rz2\w014.vz" -> "w014" for stem().
    static std::string filePath(const std::string& gameName);
    static std::string stem(const std::string& gameName);
};

}  // namespace tolvaren::kit
