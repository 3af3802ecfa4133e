// The special-effect record (bound by slot 48).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

class SpecialEffectRecord : public RecordView {
public:
    static constexpr std::size_t kSize = 64;
    static constexpr int kColumnEntries = 20;
    using RecordView::RecordView;

    std::int32_t active() const { return field<std::int32_t>(0); }
    // Non-zero: the special-effect icon is shown.
    std::uint16_t iconShown() const { return field<std::uint16_t>(16); }
    std::int16_t timeStart() const { return field<std::int16_t>(18); }
    std::int16_t timeEnd() const { return field<std::int16_t>(20); }
    std::int8_t modifier1() const { return field<std::int8_t>(22); }
    std::int8_t modifier2() const { return field<std::int8_t>(23); }
    // Row 1..14 of effect column entry i.
    std::uint8_t columnRow(int i) const { return elementField<std::uint8_t>(24, 1, i, kColumnEntries); }
    // 0 none, 1 steady, 2 blinking.
    std::uint8_t columnKind(int i) const { return elementField<std::uint8_t>(44, 1, i, kColumnEntries); }
};

}  // namespace tolvaren
