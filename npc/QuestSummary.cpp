/*
 * Translates between a quest record and the byte layout of one summary, using fixed offsets
 * instead of a struct. fill writes the layout and the two readers take the same offsets back, so
 * an offset changed on one side must change on the other. Steps are left to their own summary
 * view, which fill calls for each used step.
 */
#include "npc/QuestSummary.h"

#include <cstring>

namespace tolvaren {

namespace {
constexpr std::size_t kConditionsOffset = 8;
constexpr std::size_t kKeyedOffset = 58;
}  // namespace

QuestCondition QuestSummary::condition(int i) const {
    QuestCondition c;
    if (i < 0 || i >= ActiveQuestSlot::kMaxConditions) return c;
    // Conditions are 8 bytes apart: i = 2 starts at 8 + 16 = 24, with its value at 28.
    const std::size_t at = kConditionsOffset + 8 * static_cast<std::size_t>(i);
    c.kind = field<std::int32_t>(at);
    c.value = field<std::uint16_t>(at + 4);
    c.padding = field<std::uint16_t>(at + 6);
    return c;
}

QuestKeyedEntry QuestSummary::keyedEntry(int i) const {
    QuestKeyedEntry e;
    if (i < 0 || i >= ActiveQuestSlot::kMaxKeyedEntries) return e;
    const std::size_t at = kKeyedOffset + 10 * static_cast<std::size_t>(i);
    e.firstStep = field<std::uint16_t>(at);
    e.key = field<std::uint16_t>(at + 2);
    e.value1 = field<std::uint16_t>(at + 4);
    e.value2 = field<std::uint16_t>(at + 6);
    e.value3 = field<std::uint16_t>(at + 8);
    return e;
}

void QuestSummary::fill(const ActiveQuestSlot& record) const {
    if (!bound()) return;
    // Zeroing first covers what no later write reaches: gaps such as byte 7, and the steps past
    // the record's count.
    std::memset(data(), 0, kSize);
    setField<std::uint32_t>(0, record.headerWord);
    setField<std::uint16_t>(4, record.questId);
    setField<std::uint8_t>(6, record.conditionCount);
    for (int i = 0; i < ActiveQuestSlot::kMaxConditions; ++i) {
        const std::size_t at = kConditionsOffset + 8 * static_cast<std::size_t>(i);
        setField<std::int32_t>(at, record.conditions[i].kind);
        setField<std::uint16_t>(at + 4, record.conditions[i].value);
        setField<std::uint16_t>(at + 6, record.conditions[i].padding);
    }
    setField<std::uint32_t>(48, record.abandonFlag);
    setField<std::uint32_t>(52, record.hostValue);
    setField<std::uint8_t>(56, record.keyedEntryCount);
    for (int i = 0; i < ActiveQuestSlot::kMaxKeyedEntries; ++i) {
        const QuestKeyedEntry& e = record.keyedEntries[i];
        const std::size_t at = kKeyedOffset + 10 * static_cast<std::size_t>(i);
        setField<std::uint16_t>(at, e.firstStep);
        setField<std::uint16_t>(at + 2, e.key);
        setField<std::uint16_t>(at + 4, e.value1);
        setField<std::uint16_t>(at + 6, e.value2);
        setField<std::uint16_t>(at + 8, e.value3);
    }
    // The count is capped before it is stored, so the host is never told of more steps than the
    // layout holds: 40 would be stored as 32.
    const int steps = record.stepCount < ActiveQuestSlot::kMaxSteps ? record.stepCount
                                                                    : ActiveQuestSlot::kMaxSteps;
    setField<std::uint8_t>(158, static_cast<std::uint8_t>(steps));
    for (int s = 0; s < steps; ++s) step(s).fill(record.steps[s]);
}

}  // namespace tolvaren
