// The bytes of a quest script: "quest_scr.bin" of the game folder, or a buffer in memory, read
// through the checked game data file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "toolkit/GameDataFile.h"

namespace tolvaren {

class QuestScriptFile : public GameDataFile {
public:
    static constexpr char kFileName[] = "quest_scr.bin";
    static constexpr char kMissingFileText[] = "Can't Read 'quest_scr.bin'";
    // A window with room for the longest record, so that each record is decoded in place.
    static constexpr std::size_t kRecordsWindow = 96 * 1024;

    // Opens the game folder's script; on failure shows the missing-file box once and gives a
    // file that is not open.
    static QuestScriptFile open() {
        return QuestScriptFile(GameDataFile::open(kFileName, kMissingFileText));
    }
    // The same for a reader of many records, read through window (see GameDataFile).
    static QuestScriptFile openForRecords(std::span<std::uint8_t> window) {
        return QuestScriptFile(GameDataFile::openWindowed(kFileName, kMissingFileText, window));
    }
    // Reads from bytes the caller keeps alive while the file is used.
    static QuestScriptFile fromMemory(std::span<const std::uint8_t> bytes) {
        return QuestScriptFile(GameDataFile::fromMemory(bytes));
    }

    QuestScriptFile() = default;
    explicit QuestScriptFile(GameDataFile&& file) : GameDataFile(std::move(file)) {}
};

}  // namespace tolvaren
