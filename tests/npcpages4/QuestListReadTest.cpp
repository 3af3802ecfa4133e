// The quest list's refresh reads the quest script through one opening of the file, whatever
// the list holds, and lists what it did when it opened the file once for every record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "npcpages4/FollowUpTestSupport.h"
#include "platform/soft/SoftPlatform.h"

namespace tolvaren::test {
namespace {

class QuestListReadTest : public FollowUpFixture {
protected:
    std::vector<int> listed() const {
        std::vector<int> ids;
        for (int i = 0; i < quests->activeCount(); ++i) ids.push_back(quests->activeQuest(i).questId);
        return ids;
    }
    static std::size_t missingBoxes() {
        std::size_t n = 0;
        for (const auto& box : soft::messageBoxes()) n += box.text == "Can't Read 'quest_scr.bin'" ? 1 : 0;
        return n;
    }
};

TEST_F(QuestListReadTest, OneRefreshOpensTheScriptOnce) {
    const struct {
        const char* name;
        std::int16_t level;
        int taken;  // quests 11, 12, ... in slots 0, 1, ...
        std::vector<int> listed;
    } kCases[] = {
        {"nothing taken, nothing offered", 1, 0, {}},
        {"three taken", 1, 3, {13, 12, 11}},
        {"two taken, the rest offered", 200, 2, {}},  // the taken ones among the ten
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        player().setLevel(c.level);
        for (int s = 0; s < 5; ++s) extended().setActiveQuest(s, 0);
        for (int s = 0; s < 5; ++s) extended().setU32(static_cast<std::size_t>(12 + 12 * s + 4), 0);
        for (int s = 0; s < c.taken; ++s) takeQuest(s, static_cast<std::uint32_t>(11 + s), 0b1);
        const std::uint64_t before = soft::filesOpened();
        quests->refreshQuestList(0, 0, 0);
        EXPECT_EQ(soft::filesOpened() - before, 1u);
        if (c.level == 1) {
            EXPECT_EQ(listed(), c.listed);
        } else {
            // The taken ones and the quests its level opens, as many as the list holds.
            EXPECT_EQ(quests->activeCount(), 10);
            for (int i = 0; i < quests->activeCount(); ++i) EXPECT_STRNE(quests->activeQuest(i).title, "") << i;
            const std::vector<int> ids = listed();
            for (int s = 0; s < c.taken; ++s)
                EXPECT_NE(std::find(ids.begin(), ids.end(), 11 + s), ids.end()) << "taken quest " << 11 + s;
        }
    }
}

TEST_F(QuestListReadTest, AMissingScriptIsReportedOncePerRefresh) {
    takeQuest(0, 11, 0b1);
    takeQuest(1, 12, 0b1);
    folder_->removeScript();
    soft::clearMessageBoxes();
    quests->refreshQuestList(0, 0, 0);
    EXPECT_EQ(missingBoxes(), 1u);
    // Both taken quests stay listed, their records unread.
    EXPECT_EQ(quests->activeCount(), 2);
    EXPECT_EQ(listed(), (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace tolvaren::test
