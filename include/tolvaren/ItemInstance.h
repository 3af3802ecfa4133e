// One item cell of a host record (8 bytes).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

class ItemInstance : public RecordView {
public:
    static constexpr std::size_t kSize = 8;
    using RecordView::RecordView;

    // 0 = empty.
    std::uint16_t itemId() const { return field<std::uint16_t>(0); }
    std::uint16_t durabilityWord() const { return field<std::uint16_t>(2); }
    std::int32_t amount() const { return field<std::int32_t>(4); }
};

}  // namespace tolvaren
