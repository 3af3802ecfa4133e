// The reward texts of the quest window: the rewards in a quest's details, the announcement of a
// step's rewards, and the reward entries the window rewrites in its own copies of the records
// (per frame for quests 7 and 45, at an announcement for the choice quests).
#pragma once

#include <cstdint>
#include <string>

#include "npc/ActiveQuestSlot.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

class InventoryModel;

class QuestRewardTexts {
public:
    static constexpr std::size_t kAnnouncementBytes = 256;

    // The share of the player's level span that a kind-2 amount of a quest of this level gives,
    // in percent, at least 0.01. The product wraps in 32 bits as the host computes it.
    static double experienceShare(std::uint16_t questLevel, std::int32_t amount, int playerLevel);
    // The experience of the host's table that quests 47, 48, 51 and 52 show for kind 2; false
    // for the other quests.
    static bool tableExperience(int quest, std::int32_t& value);

    // The choice name a row of a choice quest carries; null when it carries none.
    static const char* rowChoiceName(int quest, const CharacterExtendedRecord& extended);

    // The rewards of the details, each preceded by a space.
    static std::string detailRewards(const ActiveQuestSlot& quest, const CharacterRecord& character,
                                     const CharacterExtendedRecord& extended);

    // Gives the step's kind-1 rewards of the choice quests the item of the current choice.
    static void rewriteAnnouncedRewards(ActiveQuestSlot& quest, int step,
                                        const CharacterRecord& character,
                                        const CharacterExtendedRecord& extended);
    // The notice announcing the step's rewards, "" when there is none to show. Rewrites the
    // step's rewards first.
    static std::string announcement(ActiveQuestSlot& quest, int step, const CharacterRecord& character,
                                    const CharacterExtendedRecord& extended);

    // Quest 7's reward by the item in the player's slot 5, quest 45's by the first exchange item
    // in the bag; other quests are left alone.
    static void rewriteSpecialRewards(ActiveQuestSlot& quest, const InventoryModel* bag);
};

}  // namespace tolvaren
