// Companion A's status record (bound by slot 0).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

class CompanionAStatus : public RecordView {
public:
    static constexpr std::size_t kSize = 140;
    static constexpr int kEffectCount = 8;
    using RecordView::RecordView;

    // An effect is present while its byte is not 0.
    std::uint8_t effectByte(int i) const { return elementField<std::uint8_t>(92, 1, i, kEffectCount); }
    // Index 0..72 into the effect item list.
    std::uint8_t effectKind(int i) const { return elementField<std::uint8_t>(100, 1, i, kEffectCount); }
    // Milliseconds.
    std::uint32_t remainingTime(int i) const {
        return elementField<std::uint32_t>(108, 4, i, kEffectCount);
    }
};

}  // namespace tolvaren
