// The index at the end of the guide file: entry count, entry offsets, page counts and the page
// lists of entry numbers.
#pragma once

#include <cstdint>
#include <memory>

namespace tolvaren {

class GameDataFile;

class GuideIndex {
public:
    static constexpr int kPages = 100;
    static constexpr int kEntries = 100;
    // Count, offsets and page counts, read back from the end of the file.
    static constexpr std::uint64_t kTrailerBytes = 2 + 4 * kEntries + kPages;

    // Reads the index; an index that does not fit the file leaves the guide empty (false).
    bool read(const GameDataFile& file);
    void clear();

    std::uint16_t entryCount() const { return entryCount_; }
    // Entry numbers 1..100; 0 outside.
    std::uint32_t entryOffset(int entry) const;
    // Pages 1..100; 0 outside.
    std::uint8_t pageCount(int page) const;
    // Element i of the page's list; 0 outside the page or the list.
    std::uint16_t pageEntry(int page, int i) const;
    // 1 for an entry number the file can reach (1..count, at most 100).
    bool isEntryNumber(int entry) const;

private:
    std::uint16_t entryCount_ = 0;
    std::uint32_t offsets_[kEntries] = {};
    std::uint8_t pageCounts_[kPages] = {};
    std::unique_ptr<std::uint16_t[]> pageLists_[kPages];
};

}  // namespace tolvaren
