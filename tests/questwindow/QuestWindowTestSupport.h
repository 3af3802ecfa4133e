// The quest window and the guide pages window on the reference host: a quest script of the
// test's own in the game folder, the player's records written as the host writes them, mouse
// messages and frames in; draw lists, centre notices and host calls out.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "guidebook/GuideModuleSupport.h"
#include "items/ItemRules.h"
#include "npc/GuidePagesWindow.h"
#include "npc/QuestWindow.h"
#include "questqueries/QuestQueryTestSupport.h"
#include "chat/ChatLog.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {

// Quest q of the window's script: "Quest q", minimum level 10, three steps at NPC type 100 + q,
// each asking for item 2000 + q and rewarding item 1000 + q x 2 and an experience share of 50.
// Only quests 5 and 6 are offered to anybody: every other one also needs quest 99 done.
inline kit::QuestDef windowQuest(int q) {
    kit::QuestDef d;
    d.questId = static_cast<std::uint16_t>(q);
    d.title = "Quest " + std::to_string(q);
    d.conditions = {{1, 10, 0}};
    if (q != 5 && q != 6) d.conditions.push_back({2, 99, 0});
    for (int s = 0; s < 3; ++s) {
        kit::QuestStepDef st;
        st.npcType = static_cast<std::uint16_t>(100 + q);
        st.tasks = {{1, static_cast<std::uint16_t>(kTaskItemBase + q), 1, 0}};
        st.rewards = {{1, static_cast<std::uint16_t>(kRewardItemBase + q), 2, 0}, {2, 0, 50, 0}};
        st.text = "quest " + std::to_string(q) + " step " + std::to_string(s);
        d.steps.push_back(st);
    }
    d.startText = "start of " + std::to_string(q);
    d.progressText = "progress of " + std::to_string(q);
    return d;
}

inline std::vector<kit::QuestDef> windowQuestScript() {
    std::vector<kit::QuestDef> quests;
    for (int q = 1; q <= 53; ++q) quests.push_back(windowQuest(q));
    return quests;
}

inline std::string nameOfItem(int itemId) { return itemName(itemId - 1); }
// A message text as a string.
inline std::string msg(unsigned id) { return messageText(id); }

class QuestWindowTest : public GuideModuleTest {
protected:
    // The level-40 player, so that the window's share of a level-10 quest's 50 is 1.21%.
    static constexpr int kPlayerLevel = 40;

    explicit QuestWindowTest(std::vector<kit::QuestDef> quests = windowQuestScript())
        : folder_(std::make_unique<QuestGameFolder>(quests)) {}

    void SetUp() override {
        GuideModuleTest::SetUp();
        quests = mi.windows().questWindow;
        guide = mi.windows().guidePagesWindow;
        ASSERT_NE(quests, nullptr);
        ASSERT_NE(guide, nullptr);
        player().setLevel(kPlayerLevel);
    }

    // Player record slot 0..9 holding quest q with these step bits.
    void take(int slot, int quest, std::uint32_t bits = 1) {
        extended().setActiveQuest(slot, static_cast<std::uint32_t>(quest));
        extended().setU32(static_cast<std::size_t>(slot < 5 ? 12 + 12 * slot : 417 + 12 * (slot - 5)) + 4, bits);
    }
    // Slot 59 as the host calls it.
    void refresh(int quest = 0, int step = 0, int announce = 0) { mi.refreshQuestWindow(quest, step, announce); }

    void open(WindowBase* window) {
        if (window->openState() != WindowBase::kOpen) mi.windowManager()->toggleWindow(window->windowId());
        frames(25);
        ASSERT_EQ(window->visible(), 1);
        window->setFrontRequest(1);
    }
    void openQuests() { open(quests); }

    std::vector<std::string> texts(const std::vector<DrawEntry>& entries) {
        std::vector<std::string> out;
        for (const DrawEntry& e : entries) {
            if (e.text[0] != '\0') out.emplace_back(e.text);
        }
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    int callCount(const std::string& name) { return static_cast<int>(recorder.callsOf(name).size()); }

    std::unique_ptr<QuestGameFolder> folder_;
    QuestWindow* quests = nullptr;
    GuidePagesWindow* guide = nullptr;
};

}  // namespace tolvaren::test
