/*
 * Answers questions about quests by reading a summary view of the quest database and, for some
 * quests, letting QuestRules answer first. Callers pass raw numbers that are cut to 16 bits, and
 * an unbound summary ends a query early. Step targets and rewards travel through a QuestStepResult
 * that is loaded from the caller's record, changed and stored back. The pending exchange item in
 * the database links two queries: questStepTarget sets it and evaluateQuestStep hands it to the
 * reward rules.
 */
#include "npc/QuestQueries.h"

#include <cstring>

#include "npc/QuestRules.h"
#include "npc/QuestStepResult.h"
#include "npc/QuestSummaryTable.h"
#include "npc/QuestWindow.h"
#include "bridge/HostCalls.h"

namespace tolvaren {

namespace {

// Arguments the host passes as 16-bit values count with their low half only.
int low16(std::int32_t v) { return static_cast<std::uint16_t>(v); }

StepSummary stepOf(const QuestSummary& summary, std::int32_t step) { return summary.step(low16(step)); }

// Item 352 is money: (2, origin, amount, 0); any other item (1, origin, item, amount).
QuestStepResult describeItem(const QuestStepEntry& e, std::int32_t origin) {
    if (e.itemId == QuestRules::kMoneyItem) return {2, origin, e.amount, 0};
    return {1, origin, e.itemId, e.amount};
}

}  // namespace

QuestSummary QuestQueries::known(std::int32_t quest) const {
    // Quest numbers start at 1 and table entries at 0, so quest 1 reads entry 0. A host value of
    // 65537 is cut to 1 and means the same quest.
    const int n = low16(quest);
    if (n < 1 || n > database_.questCount()) return QuestSummary();
    return QuestSummaryTable::summary(database_.summaryTable(), n - 1);
}

std::int32_t QuestQueries::isQuestAvailable(std::uint8_t* character, std::uint8_t* extended,
                                            std::int32_t quest, std::int32_t phase) const {
    const QuestSummary summary = known(quest);
    if (!summary.bound() || character == nullptr || extended == nullptr) return 0;
    const CharacterRecord player(character);
    const CharacterExtendedRecord bits(extended);
    const int count = summary.conditionCount();
    // Each condition must be met: kind 1 is a minimum level, kind 2 a finished quest. A condition
    // of another kind is never counted, so it keeps the quest unavailable. With no conditions 0
    // equals 0 and the rules alone decide.
    int met = 0;
    for (int i = 0; i < count; ++i) {
        const QuestCondition c = summary.condition(i);
        if ((c.kind == 1 && player.levelSigned() >= c.value) ||
            (c.kind == 2 && bits.finishedQuest(c.value)))
            ++met;
    }
    // The rules run even when a condition has already failed, so their host requests are sent
    // either way.
    if (!QuestRules::availabilityPasses(low16(quest), low16(phase), player, bits)) return 0;
    return met == count ? 1 : 0;
}

std::int32_t QuestQueries::countQuestStepEntries(std::int32_t quest, std::int32_t step) const {
    const QuestSummary summary = known(quest);
    if (!summary.bound()) return 0;
    std::int32_t count = 0;
    // A scripted count replaces the summary's tasks even when it is 0.
    if (QuestRules::scriptedTaskCount(low16(quest), low16(step), count)) return count;
    const StepSummary s = stepOf(summary, step);
    for (int i = 0; i < s.taskCount(); ++i)
        if (s.task(i).kind == 1) ++count;
    return count;
}

void QuestQueries::questStepTarget(std::int32_t quest, std::int32_t step, std::int32_t index,
                                   std::int32_t* record) const {
    const QuestSummary summary = known(quest);
    if (!summary.bound() || record == nullptr) return;
    // Starting from the caller's values matters because a rule may claim the step without writing
    // an answer; the record then keeps what it held.
    QuestStepResult result = QuestStepResult::load(record);
    if (QuestRules::scriptedTarget(low16(quest), low16(step), index, result)) {
        result.store(record);
        return;
    }
    const StepSummary s = stepOf(summary, step);
    std::int32_t number = 0;
    for (int i = 0; i < s.taskCount(); ++i) {
        const QuestStepEntry e = s.task(i);
        if (e.kind != 1 && e.kind != 2) continue;
        // The index counts tasks of kinds 1 and 2 together and skips the rest. With kinds 3, 1, 2,
        // index 0 is the second task and index 1 the third. An index that matches nothing leaves
        // the record untouched.
        if (number++ != index) continue;
        if (e.kind == 2) {
            result = {1, 0, e.itemId, e.amount};
        } else {
            result = describeItem(e, 1);
            if (e.itemId == QuestRules::kExchangeTaskItem) {
                const std::int32_t answer = hostcall::hostRequest(15, 0, 0, 0, 0);
                // The answer is kept even when it is 0, which clears an older pending item. In
                // that case the record still names the item of the task itself.
                database_.pendingExchangeItem() = answer;
                if (answer != 0) result.value = answer;
            }
        }
        result.store(record);
        return;
    }
}

std::int32_t QuestQueries::countQuestStepGoals(std::int32_t quest, std::int32_t step) const {
    const QuestSummary summary = known(quest);
    if (!summary.bound()) return 0;
    const StepSummary s = stepOf(summary, step);
    // Counts the same three groups that evaluateQuestStep numbers, so indexes 0 to count - 1 reach
    // the summary's entries there. Scripted rewards are not considered here.
    std::int32_t count = 0;
    for (int i = 0; i < s.taskCount(); ++i)
        if (s.task(i).kind == 3) ++count;
    for (int i = 0; i < s.rewardCount(); ++i)
        if (s.reward(i).kind == 1 || s.reward(i).kind == 2) ++count;
    return count;
}

void QuestQueries::evaluateQuestStep(std::uint8_t* character, std::uint8_t* extended,
                                     std::int32_t quest, std::int32_t step, std::int32_t index,
                                     std::int32_t* record) const {
    const QuestSummary summary = known(quest);
    if (!summary.bound() || character == nullptr || extended == nullptr || record == nullptr)
        return;
    QuestStepResult result = QuestStepResult::load(record);
    const bool answered = QuestRules::scriptedReward(
        CharacterRecord(character), CharacterExtendedRecord(extended), low16(quest), low16(step),
        index, result, database_.pendingExchangeItem());
    if (!answered) {
        // Numbered in order: tasks of kind 3, rewards of kind 1, rewards of kind 2.
        const StepSummary s = stepOf(summary, step);
        // One counter runs through all three loops, and it advances only on an entry of the wanted
        // kind. With two kind-3 tasks, one kind-1 and one kind-2 reward, the indexes are 0 and 1,
        // then 2, then 3.
        std::int32_t number = 0;
        bool found = false;
        for (int i = 0; i < s.taskCount() && !found; ++i)
            if (s.task(i).kind == 3 && number++ == index) {
                result = describeItem(s.task(i), 2);
                found = true;
            }
        for (int i = 0; i < s.rewardCount() && !found; ++i)
            if (s.reward(i).kind == 1 && number++ == index) {
                result = describeItem(s.reward(i), 2);
                found = true;
            }
        for (int i = 0; i < s.rewardCount() && !found; ++i)
            if (s.reward(i).kind == 2 && number++ == index) {
                result = {3, 2, s.reward(i).amount, 0};
                found = true;
            }
    }
    // Stored even if no entry matched, so changes a rule made before declining, such as origin 0,
    // still reach the host.
    result.store(record);
}

std::int32_t QuestQueries::summaryStepCount(std::int32_t quest) const {
    return known(quest).stepCount();
}

std::int32_t QuestQueries::questHeaderValue(std::int32_t quest) const {
    return static_cast<std::int32_t>(known(quest).hostValue());
}

std::int32_t QuestQueries::summaryStepFlag(std::int32_t quest, std::int32_t step) const {
    return stepOf(known(quest), step).stepFlag();
}

std::int32_t QuestQueries::questConditionValue(std::int32_t quest) const {
    // Looks at the first condition only. A level condition further down is not found, and the
    // answer is then 0.
    const QuestCondition c = known(quest).condition(0);
    return c.kind == 1 ? c.value : 0;
}

std::int32_t QuestQueries::activeQuestValue(std::uint8_t* extended, std::int32_t quest) const {
    if (!known(quest).bound() || extended == nullptr) return 0;
    const CharacterExtendedRecord record(extended);
    const int n = low16(quest);
    for (int i = 0; i < 5; ++i) {
        // Slots are visited in the order 0, 5, 1, 6 and so on up to 4, 9. The first one holding
        // the quest decides, since each case below returns.
        for (const int slot : {i, i + 5}) {
            if (record.activeQuestNumber(slot) != n) continue;
            const std::int32_t b = record.activeQuestStepBits(slot);
            const bool bit0 = (b & 0x1) != 0, bit1 = (b & 0x2) != 0, bit2 = (b & 0x4) != 0;
            switch (n) {
            // The answer depends on which step bits are set. For quest 2, bits 1 give 1 and bits 3
            // give 0; for quest 19, bits 1 or 3 give 2 until bit 2 is set.
            case 2: return bit0 && !bit1 ? 1 : 0;
            case 5: case 16: return bit1 && !bit2 ? 1 : 0;
            case 19: return bit0 && !bit2 ? 2 : 0;
            case 22: return bit1 && !bit2 ? 2 : 0;
            default: return 0;
            }
        }
    }
    return 0;
}

std::int32_t QuestQueries::findQuestStepEntry(std::int32_t quest, std::int32_t step,
                                              std::int32_t key, std::int32_t* record) const {
    const QuestSummary summary = known(quest);
    if (!summary.bound() || record == nullptr) return 0;
    for (int i = 0; i < summary.keyedEntryCount(); ++i) {
        const QuestKeyedEntry e = summary.keyedEntry(i);
        // An entry serves its first step and later ones, so firstStep 2 answers steps 2, 3 and up.
        // If several match, the earliest in the table wins.
        if (e.firstStep > low16(step) || e.key != low16(key)) continue;
        const std::uint32_t out[3] = {e.value1, e.value2, e.value3};
        // The caller's record must have room for three 32-bit values; it is written only on a
        // match.
        std::memcpy(record, out, sizeof out);
        return 1;
    }
    return 0;
}

}  // namespace tolvaren
