// Writer of the guide file "em.bin" from a description of its entries and pages, and named
// malformed variants for the reader's tests and the fuzzer's seeds.
//
// The file: the entries back to back from offset 0 (4165 bytes each: u16, u16 page, a byte,
// title[64], body[4096]), then the page lists (u16 entry numbers, page 1 first), the 100 page
// counts, the 100 u32 entry offsets and the u16 entry count; little-endian, packed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolvaren::kit {

constexpr std::size_t kGuideEntrySize = 4165;
constexpr int kGuidePages = 100;

struct GuideEntryDef {
    std::uint16_t page = 0;
    std::string title;  // GBK bytes, cut to 64 (a title of 64 bytes has no terminator)
    std::string body;   // GBK bytes, cut to 4096
};

struct GuideFileDef {
    std::vector<GuideEntryDef> entries;  // entry n is entries[n - 1]; offsets past 100 are lost
    std::array<std::vector<std::uint16_t>, kGuidePages> pages;  // entry numbers of page p at p - 1
    int entryCount = -1;  // written as the count; -1 writes the number of entries
};

enum class MalformedGuideFile {
    Empty,             // no bytes at all
    IndexOnly,         // 501 bytes: one short of the index
    ListsBeyondFile,   // page counts summing to more lists than the file holds
    OffsetPastEnd,     // entry 2's offset lies beyond the end of the file
    OffsetHuge,        // entry 2's offset is 0xFFFFFFFF
    EntryZeroInList,   // page 1 lists entry 0 between two good entries
    EntryOver100,      // page 1 lists entry 101
    PageFieldOver100,  // entry 1 names page 300
    ShortPageList,     // entry 1 names page 2, whose list is shorter than page 1's
    UnterminatedTexts, // title and body fill their fields, a lead byte last
    CountOver100,      // an entry count of 500 over two entries
};

struct MalformedGuideFileInfo {
    MalformedGuideFile kind;
    const char* name;  // identifier-like, used as a file name of the fuzz seeds
};

std::vector<std::uint8_t> writeGuideFile(const GuideFileDef& guide);
std::vector<std::uint8_t> writeMalformedGuideFile(MalformedGuideFile kind);
std::span<const MalformedGuideFileInfo> malformedGuideFileKinds();

// Two entries on page 1, the base of the malformed variants.
GuideFileDef malformedGuideFileBase();
// The game folder's guide: legible entries on the pages of levels 1, 5, 10, 20, ... 100.
GuideFileDef sampleGuideFile();

}  // namespace tolvaren::kit
