// One 8,224-byte quest summary of the table handed to the host; the host reads this layout.
// A view of null, or an index outside its array, reads 0.
#pragma once

#include <cstdint>

#include "npc/ActiveQuestSlot.h"
#include "npc/StepSummary.h"
#include "tolvaren/RecordView.h"

namespace tolvaren {

class QuestSummary : public RecordView {
public:
    static constexpr std::size_t kSize = 8224;
    static constexpr std::size_t kStepsOffset = 160;
    using RecordView::RecordView;

    std::uint32_t headerWord() const { return field<std::uint32_t>(0); }
    std::uint16_t questId() const { return field<std::uint16_t>(4); }
    std::uint8_t conditionCount() const { return field<std::uint8_t>(6); }
    QuestCondition condition(int i) const;
    std::uint32_t abandonFlag() const { return field<std::uint32_t>(48); }
    std::uint32_t hostValue() const { return field<std::uint32_t>(52); }
    std::uint8_t keyedEntryCount() const { return field<std::uint8_t>(56); }
    QuestKeyedEntry keyedEntry(int i) const;
    std::uint8_t stepCount() const { return field<std::uint8_t>(158); }
    // Steps 0..31; steps at or beyond stepCount read 0.
    StepSummary step(int s) const {
        return StepSummary(element(kStepsOffset, StepSummary::kSize, s, ActiveQuestSlot::kMaxSteps));
    }

    // Writes every field of the summary from a record; the steps beyond its count become 0.
    void fill(const ActiveQuestSlot& record) const;
};

static_assert(QuestSummary::kStepsOffset + ActiveQuestSlot::kMaxSteps * StepSummary::kSize ==
              QuestSummary::kSize);

}  // namespace tolvaren
