// The first 252 bytes of one quest step inside a quest summary, in the step's own layout; its
// padding bytes are 0. A view of null, or an entry index outside 0..9, reads 0.
#pragma once

#include <cstdint>

#include "npc/ActiveQuestSlot.h"
#include "tolvaren/RecordView.h"

namespace tolvaren {

class StepSummary : public RecordView {
public:
    static constexpr std::size_t kSize = 252;
    using RecordView::RecordView;

    std::uint8_t stepFlag() const { return field<std::uint8_t>(0); }
    std::uint16_t npcType() const { return field<std::uint16_t>(2); }
    std::uint16_t npcId() const { return field<std::uint16_t>(4); }
    std::uint8_t taskCount() const { return field<std::uint8_t>(6); }
    QuestStepEntry task(int i) const { return entry(8, i); }
    std::uint8_t rewardCount() const { return field<std::uint8_t>(128); }
    QuestStepEntry reward(int i) const { return entry(132, i); }

    // Writes the step; the padding bytes become 0.
    void fill(const QuestStep& step) const;

private:
    QuestStepEntry entry(std::size_t base, int i) const;
    void setEntry(std::size_t base, int i, const QuestStepEntry& e) const;
};

}  // namespace tolvaren
