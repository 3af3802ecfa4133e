// The rules built in for quests 7 and 28 to 53: rewards chosen by class, worn item, host answers
// or a random draw; availability and offer rules; the quests whose NPC checks depend on the
// zone, on money or on host answers. The database queries, the quest window and the NPC checks
// all apply these.
//
// Where a rule meets a byte, class code or host answer that its table has no entry for, the
// rule gives nothing: no item, no count, and a reward or target record left as it was.
#pragma once

#include <cstdint>
#include <span>

#include "npc/ChoiceProgress.h"
#include "npc/QuestStepResult.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

class QuestRules {
public:
    struct ItemAmount {
        std::uint16_t itemId = 0;
        std::int32_t amount = 0;
    };
    // The item every exchange-item task names until the host says which one it is.
    static constexpr std::uint16_t kExchangeTaskItem = 851;
    static constexpr std::uint16_t kMoneyItem = 352;

    // --- Tables ---

    // Entry (1 to 8) of choice list 1 to 6; 0 when there is none.
    static std::uint16_t choiceListItem(int list, int entry);
    // The message text naming choice 1 to 8; 0 outside.
    static unsigned choiceNameText(int choice);
    // With the selector byte (153, or 481 for the second class) not 0 the entry of the current
    // choice, else the entry of the character's class code.
    static std::uint16_t classItem(int list, int quest, const CharacterRecord& character,
                                   const ChoiceProgress& choices);
    // 851 + 11m, m = 0 to 8.
    static bool isExchangeItem(int itemId);
    // The item a draw r (0 to 99) gives for quest 43; 0 outside.
    static std::uint16_t quest43Item(int r);

    // Tables by the host's answer k (0 to 9) to request 22; false outside.
    static bool isTableIndex(std::int32_t k) { return k >= 0 && k <= 9; }
    static std::int32_t stepMoney(std::int32_t k);           // quests 47 and 48, step 0
    static std::int32_t experience4748(std::int32_t k);
    static std::int32_t experience51(std::int32_t k);
    static std::int32_t experience52(std::int32_t k);
    static std::int32_t quest48Count(std::int32_t k);
    // The items quest 47 asks for; none for k 0 and outside the table.
    static std::span<const ItemAmount> quest47Items(std::int32_t k);
    // Message texts of the two attribute tables; 0 for entry 0 and outside.
    static unsigned attribute47TextId(std::int32_t k);
    static unsigned attribute48TextId(std::int32_t k);

    // hostRequest(22, quest, 0, 0, 0).
    static std::int32_t askTableIndex(int quest);
    // Quest 48: request 21's answer equals the quest 48 count of k.
    static bool quest48CountReached(bool exactly);

    // --- Rules ---

    // The scripted availability rule of slot 52; true when the quest has none or it passes.
    static bool availabilityPasses(int quest, int phase, const CharacterRecord& character,
                                   const CharacterExtendedRecord& extended);
    // The offer rule of the quest window's active list. listed(q) tells whether quest q is
    // already in the list; precedingQuest is the quest this one follows (0 none).
    template <typename Listed>
    static bool isOffered(int quest, const CharacterExtendedRecord& extended, int precedingQuest,
                          Listed listed);

    // Slot 53's scripted count; false when the quest and step have none.
    static bool scriptedTaskCount(int quest, int step, std::int32_t& count);
    // Slot 54's scripted target; false when the quest and step have none (the general rule
    // applies). True also when the rule has no entry for the host's answer: nothing written.
    static bool scriptedTarget(int quest, int step, std::int32_t index, QuestStepResult& result);
    // Slot 56's scripted reward; false when the general rewards follow (possibly after the rule
    // set origin to 0), true when the rule answered or gives nothing.
    static bool scriptedReward(const CharacterRecord& character,
                               const CharacterExtendedRecord& extended, int quest, int step,
                               std::int32_t index, QuestStepResult& result,
                               std::int32_t& pendingExchangeItem);

private:
    static bool offerByProgress(int quest, const CharacterExtendedRecord& extended, bool listed36,
                                bool listed37, int precedingQuest);
};

template <typename Listed>
bool QuestRules::isOffered(int quest, const CharacterExtendedRecord& extended, int precedingQuest,
                           Listed listed) {
    return offerByProgress(quest, extended, quest == 39 && listed(36), quest == 40 && listed(37),
                           precedingQuest);
}

}  // namespace tolvaren
