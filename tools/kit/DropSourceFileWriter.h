// Writer of the drop-source file "mds.bin" from a list of records, and named malformed
// variants for the reader's tests and the fuzzer's seeds.
//
// The file: the record count (i32), then the 100-byte records (item id i32, source[32],
// detail[32], kind[32]; zero-padded GBK texts); little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvaren::kit {

constexpr std::size_t kDropSourceRecordSize = 100;
constexpr std::size_t kDropSourceTextBytes = 32;

struct DropSourceDef {
    std::int32_t itemId = 0;
    std::string source;        // cut to 32 bytes (32 bytes leave no terminator)
    std::string detail = "'";  // "'" means none
    std::string kind;
};

struct DropSourceFileDef {
    std::vector<DropSourceDef> records;
    std::optional<std::int32_t> count;  // written as the count; unset writes the number of records
};

enum class MalformedDropSourceFile {
    Empty,              // no bytes at all
    ShortCount,         // two bytes: half a count
    NegativeCount,      // a count of -1 over two records
    CountBeyondFile,    // a count of 1000 over two records
    HugeCount,          // a count of 0x7FFFFFFF over two records
    ShortLastRecord,    // a count of 2 and half of the second record
    UnterminatedTexts,  // every text fills its 32 bytes, a lead byte last
    IdsOutsideTable,    // item ids 0, -5, 3581 and the lowest i32
    ManyMatches,        // twelve records of one item of the listed kind
};

struct MalformedDropSourceFileInfo {
    MalformedDropSourceFile kind;
    const char* name;  // identifier-like, used as a file name of the fuzz seeds
};

std::vector<std::uint8_t> writeDropSourceFile(const DropSourceFileDef& def);
std::vector<std::uint8_t> writeMalformedDropSourceFile(MalformedDropSourceFile kind);
std::span<const MalformedDropSourceFileInfo> malformedDropSourceFileKinds();

// The kind of source the production window lists (the catalogue's message text 146).
std::string listedDropSourceKind();
// Two records of item 2459, the base of the malformed variants.
DropSourceFileDef malformedDropSourceFileBase();
// The game folder's file: sources of the materials of the first recipes of the book.
DropSourceFileDef sampleDropSourceFile();

}  // namespace tolvaren::kit
