/*
 * Reads the tables at the end of the guide file: the entry lists of the pages, then one count byte
 * per page, the entry offsets and a two-byte entry count. A failed read leaves the index empty.
 * Page and entry numbers start at 1, and lookups answer 0 for a number out of range.
 */
#include "npc/GuideIndex.h"

#include "toolkit/GameDataFile.h"

namespace tolvaren {

namespace {

std::uint16_t u16At(const std::uint8_t* b) {
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t u32At(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace

void GuideIndex::clear() {
    entryCount_ = 0;
    for (int i = 0; i < kEntries; ++i) offsets_[i] = 0;
    for (int p = 0; p < kPages; ++p) {
        pageCounts_[p] = 0;
        pageLists_[p].reset();
    }
}

bool GuideIndex::read(const GameDataFile& file) {
    clear();
    const std::uint64_t size = file.size();
    if (size < kTrailerBytes) return false;
    std::uint8_t trailer[kTrailerBytes];
    if (!file.readAt(size - kTrailerBytes, trailer, sizeof trailer)) return false;
    const std::uint8_t* counts = trailer;
    const std::uint8_t* offsets = trailer + kPages;
    std::uint64_t total = 0;
    for (int p = 0; p < kPages; ++p) total += counts[p];
    // The lists lie just before the page counts; a file too short for them is not a guide.
    const std::uint64_t listBytes = 2 * total;
    if (size - kTrailerBytes < listBytes) return false;
    // With counts 2, 0 and 3 for the first three pages and 0 for the rest, total is 5 and the
    // lists start 10 bytes before the trailer, page 3's list 4 bytes after page 1's.
    std::uint64_t at = size - kTrailerBytes - listBytes;
    for (int p = 0; p < kPages; ++p) {
        const int n = counts[p];
        if (n == 0) continue;
        // A count is one byte, so 255 two-byte numbers are the most a page can need.
        std::uint8_t raw[2 * 255];
        if (!file.readAt(at, raw, static_cast<std::size_t>(2 * n))) {
            clear();
            return false;
        }
        pageLists_[p] = std::make_unique<std::uint16_t[]>(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) pageLists_[p][i] = u16At(raw + 2 * i);
        pageCounts_[p] = static_cast<std::uint8_t>(n);
        at += static_cast<std::uint64_t>(2 * n);
    }
    for (int i = 0; i < kEntries; ++i) offsets_[i] = u32At(offsets + 4 * i);
    entryCount_ = u16At(trailer + kTrailerBytes - 2);
    return true;
}

std::uint32_t GuideIndex::entryOffset(int entry) const {
    return entry >= 1 && entry <= kEntries ? offsets_[entry - 1] : 0;
}

std::uint8_t GuideIndex::pageCount(int page) const {
    return page >= 1 && page <= kPages ? pageCounts_[page - 1] : 0;
}

std::uint16_t GuideIndex::pageEntry(int page, int i) const {
    // pageCount is 0 for a page out of range or without a list, so this test also guards the array
    // access below.
    if (i < 0 || i >= pageCount(page)) return 0;
    return pageLists_[page - 1][i];
}

bool GuideIndex::isEntryNumber(int entry) const {
    // The count comes from the file and may exceed the offset table, so both upper limits are
    // needed.
    return entry >= 1 && entry <= entryCount_ && entry <= kEntries;
}

}  // namespace tolvaren
