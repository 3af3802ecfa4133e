// One titled text of the guide file (4165 bytes, packed).
#pragma once

#include <cstdint>

namespace tolvaren {

class GameDataFile;

class GuideEntry {
public:
    static constexpr std::size_t kTitleBytes = 64;
    static constexpr std::size_t kBodyBytes = 4096;
    static constexpr std::size_t kFileBytes = 2 + 2 + 1 + kTitleBytes + kBodyBytes;

    // Reads the entry at offset; false (and the entry cleared) when it does not lie in the file.
    // Texts without a terminator are cut on a character boundary.
    bool read(const GameDataFile& file, std::uint64_t offset);
    void clear();

    std::uint16_t page = 0;
    char title[kTitleBytes] = {};
    char body[kBodyBytes] = {};
};

}  // namespace tolvaren
