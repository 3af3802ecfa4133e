// A text split at newlines into the 49-byte rows a scroll grid draws: empty lines dropped,
// each line cut to 48 bytes on a character boundary, at most 200 rows.
#pragma once

#include <cstdint>

#include "toolkit/ScrollGrid.h"

namespace tolvaren {

class TextRows {
public:
    static constexpr int kMaxRows = 200;
    static constexpr int kTextBytes = 4096;

    // Copies text (cut to 4095 bytes) and splits it; a null text gives no rows.
    void split(const char* text);

    std::int32_t count() const { return count_; }
    const ScrollGrid::RowText* rows() const { return rows_; }
    const char* row(int i) const { return i >= 0 && i < count_ ? rows_[i] : ""; }

private:
    char text_[kTextBytes] = {};
    ScrollGrid::RowText rows_[kMaxRows] = {};
    std::int32_t count_ = 0;
};

}  // namespace tolvaren
