// Shared fixtures of the quest query tests: a game folder holding the generated assets and a
// quest script of the test's own, and that script's quests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/soft/SoftPlatform.h"
#include "support/ScratchGameFolder.h"
#include "tools/kit/QuestScriptWriter.h"

namespace tolvaren::test {

namespace soft = tolvaren::platform::soft;

// Every generated asset, linked in, beside a "quest_scr.bin" written by the test.
class QuestGameFolder : public ScratchGameFolder {
public:
    explicit QuestGameFolder(const std::vector<kit::QuestDef>& quests) : ScratchGameFolder("tolvaren-questq") {
        for (const auto& entry : std::filesystem::directory_iterator(TOLVAREN_ASSET_DIR)) {
            if (entry.path().filename() == "quest_scr.bin") continue;
            std::filesystem::create_symlink(entry.path(), root() / entry.path().filename());
        }
        writeScript(kit::writeQuestScript(quests));
        soft::clearMessageBoxes();
    }

    void writeScript(const std::vector<std::uint8_t>& bytes) const { write("quest_scr.bin", bytes); }
    void removeScript() const { remove("quest_scr.bin"); }
};

// Items of the plain quests: quest q's steps ask for item 2000 + q and reward item 1000 + q
// and an experience share of 10 + step.
inline constexpr int kTaskItemBase = 2000;
inline constexpr int kRewardItemBase = 1000;

inline kit::QuestStepDef plainStep(int q, int s) {
    kit::QuestStepDef st;
    st.npcType = static_cast<std::uint16_t>(100 + q);
    st.tasks = {{1, static_cast<std::uint16_t>(kTaskItemBase + q), 1, 0}};
    st.rewards = {{1, static_cast<std::uint16_t>(kRewardItemBase + q), 1, 0}, {2, 0, 10 + s, 0}};
    st.text = "quest " + std::to_string(q) + " step " + std::to_string(s);
    return st;
}

// Fifty-three quests, quest n in record n - 1, three plain steps each, except:
//  1: step 0 tasks (3: 100 x 2, 1: 200 x 3, 2: 300 x 4, 1: money 5000, 1: item 851 x 1),
//     rewards (2: 30, 1: money 5000, 1: 400 x 1); step 1 passed over (flag 1); keyed entries
//     (step 3, key 7: 1, 2, 3) and (step 0, key 7: 4, 5, 65535); host value 0x80000001.
//  2: conditions level 30 and quest 5 completed.  3: condition quest 5 only.
//  4: condition level 45 (its minimum level).  9: no steps.
inline std::vector<kit::QuestDef> queryQuestScript() {
    std::vector<kit::QuestDef> quests;
    for (int q = 1; q <= 53; ++q) {
        kit::QuestDef d;
        d.questId = static_cast<std::uint16_t>(q);
        d.title = "Quest " + std::to_string(q);
        d.hostValue = static_cast<std::uint32_t>(q * 10);
        for (int s = 0; s < 3; ++s) d.steps.push_back(plainStep(q, s));
        d.startText = "start of " + std::to_string(q);
        d.progressText = "progress of " + std::to_string(q);
        quests.push_back(d);
    }
    kit::QuestDef& q1 = quests[0];
    q1.hostValue = 0x80000001u;
    q1.steps[0].tasks = {{3, 100, 2, 0}, {1, 200, 3, 0}, {2, 300, 4, 0}, {1, kit::kQuestMoneyItem, 5000, 0},
                         {1, 851, 1, 0}};
    q1.steps[0].rewards = {{2, 0, 30, 0}, {1, kit::kQuestMoneyItem, 5000, 0}, {1, 400, 1, 0}};
    q1.steps[1].flag = 1;
    q1.keyedEntries = {{3, 7, 1, 2, 3}, {0, 7, 4, 5, 0xFFFF}};
    quests[1].conditions = {{1, 30, 0}, {2, 5, 0}};
    quests[2].conditions = {{2, 5, 0}};
    quests[3].conditions = {{1, 45, 0}};
    quests[8].steps.clear();
    return quests;
}

}  // namespace tolvaren::test
