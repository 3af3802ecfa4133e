// Companion C's status record (bound by slot 1).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

// Reads companion C's training rows and timed effects at fixed byte offsets. The three effect
// arrays run in parallel, so one index i names the same effect in effectByte, effectKind and
// remainingTime.
class CompanionCStatus : public RecordView {
public:
    static constexpr std::size_t kSize = 120;
    static constexpr int kTrainingRows = 8;
    static constexpr int kEffectCount = 8;
    using RecordView::RecordView;

    // 0..4 per training row.
    std::uint8_t trainingLevel(int row) const { return elementField<std::uint8_t>(62, 1, row, kTrainingRows); }
    std::uint8_t trainingPointsSpent() const { return field<std::uint8_t>(70); }
    std::uint8_t effectByte(int i) const { return elementField<std::uint8_t>(72, 1, i, kEffectCount); }
    std::uint8_t effectKind(int i) const { return elementField<std::uint8_t>(80, 1, i, kEffectCount); }
    std::uint32_t remainingTime(int i) const {
        // Four-byte steps: effect 7 is at 88 + 28 = 116 and ends at kSize.
        return elementField<std::uint32_t>(88, 4, i, kEffectCount);
    }
};

}  // namespace tolvaren
