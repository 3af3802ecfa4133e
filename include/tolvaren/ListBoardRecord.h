// The list board record (bound by slot 74).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

// Reads nine rows stored as parallel arrays, so one index i picks the same row in each row
// accessor, and an i outside 0..8 gives 0 or an empty view.
class ListBoardRecord : public RecordView {
public:
    static constexpr std::size_t kSize = 913;
    static constexpr int kRowCount = 9;
    using RecordView::RecordView;

    std::uint16_t currentPage() const { return field<std::uint16_t>(0); }
    std::uint16_t pageCount() const { return field<std::uint16_t>(2); }
    // 0 empty, 1 active, 2 grey.
    std::uint8_t rowState(int i) const { return elementField<std::uint8_t>(4, 1, i, kRowCount); }
    // Nine names of 17 bytes from 13 end at 166, where the texts begin; nine texts of 81 bytes end
    // at 895, where the ids begin.
    std::string_view rowName(int i) const { return row(13, 17, i); }
    std::string_view rowText(int i) const { return row(166, 81, i); }
    std::uint16_t rowId(int i) const { return elementField<std::uint16_t>(895, 2, i, kRowCount); }

private:
    std::string_view row(std::size_t base, std::size_t size, int i) const {
        return i >= 0 && i < kRowCount ? text(base + size * static_cast<std::size_t>(i), size)
                                       : std::string_view{};
    }
};

}  // namespace tolvaren
