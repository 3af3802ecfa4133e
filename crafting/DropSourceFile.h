// The drop-source file "mds.bin": a record count (i32) and that many 100-byte records.
#pragma once

#include <cstdint>
#include <vector>

#include "crafting/DropSourceRecord.h"

namespace tolvaren {

class GameDataFile;

class DropSourceFile {
public:
    static constexpr char kFileName[] = "mds.bin";
    static constexpr int kHeaderBytes = 4;
    // More records than any drop-source list holds; a larger count is read as this many.
    static constexpr std::int32_t kMaxRecords = 100000;

    // The records of file: a negative count gives none, a count beyond the records the file
    // holds gives the whole records it holds. False (out emptied) when the file is not open
    // or too short for its count.
    static bool read(const GameDataFile& file, std::vector<DropSourceRecord>& out);
    // Opens the game folder's file; false, and nothing reported, when it cannot be opened.
    static bool load(std::vector<DropSourceRecord>& out);
};

}  // namespace tolvaren
