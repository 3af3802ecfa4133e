// One party member (28 bytes).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

// Reads one member's fields in place; an unbound view gives 0 for the numbers and an empty name.
class PartyMemberRecord : public RecordView {
public:
    static constexpr std::size_t kSize = 28;
    using RecordView::RecordView;

    std::uint8_t present() const { return field<std::uint8_t>(0); }
    // A name filling all 17 bytes has no NUL and ends just before memberId at 18.
    std::string_view name() const { return text(1, 17); }
    // 0 in record 0: no party.
    std::uint16_t memberId() const { return field<std::uint16_t>(18); }
    std::uint16_t worldX() const { return field<std::uint16_t>(20); }
    std::int32_t worldZ() const { return field<std::int32_t>(24); }
};

}  // namespace tolvaren
