// The host's questions about the quest script, answered from the summary table of the quest
// database (slots 52 to 56, 58 and 61 to 63, and slots 57 and 60 with source 0).
//
// A quest is known when its number (the low 16 bits of the host's) is 1 to the database's
// quest count and its summary lies in the table the database handed out and still holds; any
// other quest is answered as unknown: 0, or the host's record left as it was. The same holds
// before the first load and after the table was freed. Steps (16-bit) past the summary's 32
// read as empty steps. A null record pointer is refused the same way.
#pragma once

#include <cstdint>

#include "npc/QuestSummary.h"

namespace tolvaren {

class QuestWindow;

class QuestQueries {
public:
    explicit QuestQueries(QuestWindow& database) : database_(database) {}

    // The summary of a known quest, else a view of null.
    QuestSummary known(std::int32_t quest) const;

    std::int32_t isQuestAvailable(std::uint8_t* character, std::uint8_t* extended,
                                  std::int32_t quest, std::int32_t phase) const;
    std::int32_t countQuestStepEntries(std::int32_t quest, std::int32_t step) const;
    void questStepTarget(std::int32_t quest, std::int32_t step, std::int32_t index,
                         std::int32_t* record) const;
    std::int32_t countQuestStepGoals(std::int32_t quest, std::int32_t step) const;
    void evaluateQuestStep(std::uint8_t* character, std::uint8_t* extended, std::int32_t quest,
                           std::int32_t step, std::int32_t index, std::int32_t* record) const;
    // The summary's step count; 0 for an unknown quest.
    std::int32_t summaryStepCount(std::int32_t quest) const;
    std::int32_t questHeaderValue(std::int32_t quest) const;
    // The summary's stepFlag of that step; 0 for an unknown quest.
    std::int32_t summaryStepFlag(std::int32_t quest, std::int32_t step) const;
    std::int32_t questConditionValue(std::int32_t quest) const;
    std::int32_t activeQuestValue(std::uint8_t* extended, std::int32_t quest) const;
    std::int32_t findQuestStepEntry(std::int32_t quest, std::int32_t step, std::int32_t key,
                                    std::int32_t* record) const;

private:
    QuestWindow& database_;
};

}  // namespace tolvaren
