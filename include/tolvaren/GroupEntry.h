// One recruiting group of the list block's group page (68 bytes).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

// Reads one group row in place; the fields are packed back to back, with the 16-bit id filling
// bytes 18 and 19 between the two texts. Only groupId tells an empty row, so test it before using
// the other fields.
class GroupEntry : public RecordView {
public:
    static constexpr std::size_t kSize = 68;
    static constexpr std::size_t kNameSize = 18;
    static constexpr std::size_t kTitleSize = 32;
    using RecordView::RecordView;

    std::string_view name() const { return text(0, kNameSize); }
    // 0 marks an empty row.
    std::uint16_t groupId() const { return field<std::uint16_t>(18); }
    std::string_view title() const { return text(20, kTitleSize); }
    std::int32_t capacity() const { return field<std::int32_t>(52); }
    std::int32_t memberCount() const { return field<std::int32_t>(56); }
    std::int32_t minimumLevel() const { return field<std::int32_t>(60); }
    // The last field: 64 + 4 gives kSize.
    std::int32_t maximumLevel() const { return field<std::int32_t>(64); }
};

}  // namespace tolvaren
