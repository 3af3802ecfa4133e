// The production window's drop sources: the records of "mds.bin" while the mouse is on a
// product, the matches of one ingredient and the box of sources beside the ingredient list.
#pragma once

#include <cstdint>
#include <vector>

#include "crafting/DropSourceRecord.h"

namespace tolvaren {

class GameDataFile;
class Renderer;

class DropSourceTable {
public:
    // Matches kept per item; further matching records of the same item are not shown.
    static constexpr int kMaxMatches = 10;
    static constexpr int kLineBytes = 128;
    // The kind of source that is listed.
    static constexpr unsigned kListedKindText = 146;

    // No records (nothing is freed).
    void clearDropSources();
    // Frees the records, if any.
    void freeDropSources();
    // 0 when "mds.bin" cannot be opened (the table is left as it was), else 1 with the
    // file's records in place of the old ones.
    std::int32_t loadDropSources();
    // The same from a file already open; 0 when it is not open.
    std::int32_t loadDropSourcesFrom(const GameDataFile& file);
    // Keeps the indices of the records of itemId whose kind is message text 146 (ASCII case
    // ignored), in file order, at most kMaxMatches; returns how many it kept.
    std::int32_t findDropSources(std::int32_t itemId);
    // Line of match j of the last find: "source" or "source(detail)"; "" outside the matches.
    // The buffer is overwritten by the next call.
    const char* formatDropSource(std::int32_t j);
    // The header and source lines of the first count ids, in a box at x + 2, y - 5.
    void drawIngredientSources(Renderer* renderer, std::int32_t x, std::int32_t y,
                               std::int32_t count, const std::int32_t* ids);

    // N of the last load; 0 while the table holds no records.
    std::int32_t recordCount() const { return hasRecords_ ? static_cast<std::int32_t>(records_.size()) : 0; }
    bool hasRecords() const { return hasRecords_; }
    std::int32_t matchCount() const { return matchCount_; }
    std::int32_t match(int j) const { return j >= 0 && j < matchCount_ ? matches_[j] : -1; }
    // The hover state of the page: 0 nothing loaded, 1 loaded.
    std::int32_t loadedState = 0;

private:
    std::int32_t matches_[kMaxMatches] = {};
    std::int32_t matchCount_ = 0;
    bool hasRecords_ = false;
    std::vector<DropSourceRecord> records_;
    char line_[kLineBytes] = {};
};

}  // namespace tolvaren
