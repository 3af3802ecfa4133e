// The host's refresh with an announcement: a centre notice naming the step's rewards, with the
// rules of the scripted quests, and the experience share with its floor.
#include <string>
#include <vector>

#include "QuestWindowTestSupport.h"
#include "hud/LevelExperienceTable.h"
#include "npc/QuestRewardTexts.h"
#include "platform/Clock.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

constexpr platform::ColorRef kAnnounceColour = 0xF8FC00;

// Quest 11: step 0 has a kind-3 task (item 500 x 4) beside its kind-1 task, and rewards money,
// item 3439 and a share of 1 at quest level 1; step 1 asks and gives only other kinds.
std::vector<kit::QuestDef> announcementScript() {
    std::vector<kit::QuestDef> quests = windowQuestScript();
    kit::QuestDef& q11 = quests[10];
    q11.conditions = {{1, 1, 0}, {2, 99, 0}};
    q11.steps[0].tasks = {{1, 2011, 1, 0}, {3, 500, 4, 0}};
    q11.steps[0].rewards = {{1, kit::kQuestMoneyItem, 7000, 0}, {1, 3439, 3, 0}, {2, 0, 1, 0}};
    q11.steps[1].tasks = {{2, 0, 5, 0}};
    q11.steps[1].rewards = {{4, 394, 0, 0}};
    return quests;
}

class QuestAnnouncementTest : public QuestWindowTest {
protected:
    QuestAnnouncementTest() : QuestWindowTest(announcementScript()) {}

    // The notices one announcement adds.
    // The notices one announcement adds: those stamped after the clock moved on.
    std::vector<std::string> announce(int quest, int step) {
        soft::advanceTicks(1000);
        const std::uint32_t start = platform::tickCount();
        refresh(quest, step, 1);
        std::vector<std::string> out;
        if (ChatLog* log = chatLogInstance()) {
            for (const auto& line : log->centreNotices())
                if (line.time >= start) out.emplace_back(line.text);
        }
        return out;
    }
    std::string lead() const { return msg(650); }
};

TEST_F(QuestAnnouncementTest, StepRewardsAreAnnouncedInOneNotice) {
    take(0, 12);
    take(1, 11);
    refresh();
    const std::string share = std::string(" ") + msg(127) + " 1.21%";
    const std::string expected = lead() + " " + nameOfItem(1012) + "(2)" + share;
    EXPECT_EQ(announce(12, 1), std::vector<std::string>{expected});
    ChatLog* log = chatLogInstance();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->centreNotices().front().colour, kAnnounceColour);

    // Kind-3 tasks, then money with its amount, item 3439 without; a share below 0.01 shows 0.01.
    const std::string rewards = lead() + " " + nameOfItem(500) + "(4) " + nameOfItem(352) + " 7000 " +
                                nameOfItem(3439) + " " + msg(127) + " 0.01%";
    EXPECT_EQ(announce(11, 0), std::vector<std::string>{rewards});

    EXPECT_TRUE(announce(11, 1).empty()) << "tasks and rewards of other kinds";
    EXPECT_TRUE(announce(13, 0).empty()) << "not an active quest";
    EXPECT_TRUE(announce(12, 32).empty()) << "no such step";
    EXPECT_TRUE(announce(12, -1).empty());
    const std::vector<std::string> before = centreNotices();
    refresh(12, 1, 0);
    EXPECT_EQ(centreNotices(), before) << "no announcement asked";
    EXPECT_EQ(quests->activeCount(), 4) << "the list is rebuilt in every case";
}

TEST_F(QuestAnnouncementTest, ScriptedQuestsAnnounceByTheirRules) {
    take(0, 29);
    take(1, 39);
    take(2, 42);
    take(3, 46);
    take(4, 47);
    player().setClassCode(103);
    extended().setQuestListByte(1);
    refresh();

    // Quest 29 at step 2 gives the class item (285 for class 103) in the window's copy.
    EXPECT_EQ(announce(29, 2), std::vector<std::string>{lead() + " " + nameOfItem(285) + "(2) " +
                                                         msg(127) + " 1.21%"});
    int slot29 = -1;
    for (int i = 0; i < quests->activeCount(); ++i)
        if (quests->activeQuest(i).questId == 29) slot29 = i;
    ASSERT_GE(slot29, 0);
    EXPECT_EQ(quests->activeQuest(slot29).steps[2].rewards[0].itemId, 1029) << "rebuilt from the file";
    EXPECT_EQ(announce(29, 1).front(), lead() + " " + nameOfItem(1029) + "(2) " + msg(127) + " 1.21%");

    EXPECT_TRUE(announce(39, 1).empty()) << "quest 39 shows no announcement";
    EXPECT_EQ(announce(42, 0), std::vector<std::string>{lead() + msg(1258)});
    EXPECT_EQ(announce(42, 1).front().substr(0, lead().size() + 1), lead() + " ") << "other steps as usual";
    EXPECT_EQ(announce(46, 0), std::vector<std::string>{msg(1263)});

    // Quest 47's experience is the table's for the host's answer.
    recorder.answerRequest(22, 47, 4);
    EXPECT_EQ(announce(47, 1), std::vector<std::string>{lead() + " " + nameOfItem(1047) + "(2) " +
                                                         msg(127) + " 35000"});
}

TEST_F(QuestAnnouncementTest, AFinishedQuestThirtyFourIsStillAnnounced) {
    extended().setFinishedQuest(34, true);
    refresh();
    EXPECT_EQ(announce(34, 0), std::vector<std::string>{lead() + " " + nameOfItem(1034) + "(2) " +
                                                         msg(127) + " 1.21%"});
    extended().setFinishedQuest(34, false);
    EXPECT_TRUE(announce(34, 0).empty());
}

TEST(QuestRewardShare, SharesOfTheLevelSpans) {
    EXPECT_EQ(LevelExperienceTable::at(0), 0u);
    EXPECT_EQ(LevelExperienceTable::at(2), 500u);
    EXPECT_EQ(LevelExperienceTable::at(99), 4203214220u);
    EXPECT_EQ(LevelExperienceTable::at(110), 4203214220u);
    EXPECT_EQ(LevelExperienceTable::at(111), 0u);
    EXPECT_EQ(LevelExperienceTable::at(-1), 0u);
    struct Case {
        std::uint16_t questLevel;
        std::int32_t amount;
        int playerLevel;
        double share;
    };
    const Case cases[] = {
        {10, 50, 40, 4398 * 100.0 / 362385},
        {2, 100, 2, 100.0},
        {1, 1, 40, 0.01},                   // 2 of 362385: below the floor
        {0, 50, 40, 0.01},
        {10, 50, 0, 0.01},                  // no span at level 0
        {200, 50, 40, 0.01},                // outside the table
        {60, 100, 60, 4194289 * 100.0 / 4194289},
        {99, 200, 99, (4203214220u * 200u / 100u) * 100.0 / 4203214220u},  // the product wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.questLevel << "/" << c.amount << "/" << c.playerLevel);
        EXPECT_DOUBLE_EQ(QuestRewardTexts::experienceShare(c.questLevel, c.amount, c.playerLevel), c.share);
    }
}

}  // namespace
}  // namespace tolvaren::test
