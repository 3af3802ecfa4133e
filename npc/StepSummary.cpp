/*
 * Copies a quest step field by field to fixed byte offsets and reads its entries back from them.
 * Two blocks of ten 12-byte entries start at 8 and 132, so the tasks end at 128, where the reward
 * count stands, and the rewards end at 252.
 */
#include "npc/StepSummary.h"

namespace tolvaren {

namespace {
constexpr std::size_t kEntrySize = 12;
}

QuestStepEntry StepSummary::entry(std::size_t base, int i) const {
    QuestStepEntry e;
    if (i < 0 || i >= QuestStep::kMaxEntries) return e;
    // Reward 2, for example, starts at 132 + 24 = 156.
    const std::size_t at = base + kEntrySize * static_cast<std::size_t>(i);
    e.kind = field<std::int32_t>(at);
    e.itemId = field<std::uint16_t>(at + 4);
    e.padding = field<std::uint16_t>(at + 6);
    e.amount = field<std::int32_t>(at + 8);
    return e;
}

// Has no index check of its own; fill stays within kMaxEntries.
void StepSummary::setEntry(std::size_t base, int i, const QuestStepEntry& e) const {
    const std::size_t at = base + kEntrySize * static_cast<std::size_t>(i);
    setField<std::int32_t>(at, e.kind);
    setField<std::uint16_t>(at + 4, e.itemId);
    setField<std::uint16_t>(at + 6, e.padding);
    setField<std::int32_t>(at + 8, e.amount);
}

void StepSummary::fill(const QuestStep& step) const {
    setField<std::uint8_t>(0, step.stepFlag);
    setField<std::uint8_t>(1, 0);
    setField<std::uint16_t>(2, step.npcType);
    setField<std::uint16_t>(4, step.npcId);
    setField<std::uint8_t>(6, step.taskCount);
    setField<std::uint8_t>(7, 0);
    for (int i = 0; i < QuestStep::kMaxEntries; ++i) setEntry(8, i, step.tasks[i]);
    setField<std::uint8_t>(128, step.rewardCount);
    // Clears the gap between the reward count and the first reward.
    for (std::size_t b = 129; b < 132; ++b) setField<std::uint8_t>(b, 0);
    for (int i = 0; i < QuestStep::kMaxEntries; ++i) setEntry(132, i, step.rewards[i]);
}

}  // namespace tolvaren
