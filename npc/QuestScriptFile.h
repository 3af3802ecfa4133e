// The bytes of a quest script: "quest_scr.bin" of the game folder, or a buffer in memory, read
// through the checked game data file.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "toolkit/GameDataFile.h"

namespace tolvaren {

class QuestScriptFile : public GameDataFile {
public:
    static constexpr char kFileName[] = "quest_scr.bin";
    static constexpr char kMissingFileText[] = "Can't Read 'quest_scr.bin'";

    // Opens the game folder's script; on failure shows the missing-file box once and gives a
    // file that is not open.
    static QuestScriptFile open() {
        return QuestScriptFile(GameDataFile::open(kFileName, kMissingFileText));
    }
    // Reads from bytes the caller keeps alive while the file is used.
    static QuestScriptFile fromMemory(std::span<const std::uint8_t> bytes) {
        return QuestScriptFile(GameDataFile::fromMemory(bytes));
    }

    QuestScriptFile() = default;
    explicit QuestScriptFile(GameDataFile&& file) : GameDataFile(std::move(file)) {}
};

}  // namespace tolvaren
