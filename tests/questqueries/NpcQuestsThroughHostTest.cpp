// NPC quest checks and the quest window through the reference host with the module loaded as a
// library: the player's quest records written as the host writes them, the guild founder's page
// opened by the host's NPC service and clicked with the mouse, and the host calls and the back
// buffer read.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QuestQueryTestSupport.h"
#include "platform/soft/SoftPlatform.h"
#include "support/SessionFixture.h"
#include "support/SurfacePixels.h"

namespace tolvaren::test {
namespace {

constexpr std::int32_t kFounderService = 12;  // the guild founder, NPC type 10
constexpr std::int64_t kFounderNumber = 4321;
constexpr int kDialogX = 543;
constexpr int kDialogY = 43;
constexpr int kQuestsX = 8;
constexpr int kQuestsY = 43;
constexpr std::uint16_t kOrange565 = 0xFBE0;  // the empty list's text, 0x7CF8

kit::QuestStepDef stepAt(std::uint16_t npcType) {
    kit::QuestStepDef s;
    s.npcType = npcType;
    s.text = "step at " + std::to_string(npcType);
    return s;
}

// Forty-seven quests at nobody's NPC, for nobody (level 200), except quest 1, which anybody may
// take at the guild founder, and quest 47, whose step 1 is handed in there.
std::vector<kit::QuestDef> founderScript() {
    std::vector<kit::QuestDef> quests;
    for (int q = 1; q <= 47; ++q) {
        kit::QuestDef d;
        d.questId = static_cast<std::uint16_t>(q);
        d.title = "Quest " + std::to_string(q);
        d.conditions = {{1, 200, 0}};
        d.steps = {stepAt(900), stepAt(901)};
        quests.push_back(d);
    }
    quests[0].conditions.clear();
    quests[0].steps = {stepAt(10), stepAt(901)};
    quests[46].steps = {stepAt(900), stepAt(10)};
    return quests;
}

class NpcQuestsThroughHostTest : public SessionFixture {
protected:
    void beforeLoad() override { platform::soft::useBuiltinFont(true); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(60);
        player().setClassCode(101);
        session.frames(2);
        session.recorder().clear();
    }
    // Quest record k holds quest q with step 0 done: step 1 is current.
    void takeAtStepOne(int k, std::uint32_t quest) {
        extended().setActiveQuest(k, quest);
        extended().setU32(static_cast<std::size_t>(12 + 12 * k + 4), 0b1);
        callNumbers("refreshQuestWindow", {0, 0, 0});
    }
    // The founder's page, its Quest button, then OK under the one step's text.
    void askAtTheFounder() {
        callNumbers("openNpcService", {kFounderService, kFounderNumber});
        session.frames(25);
        click(kDialogX + 125 + 34, kDialogY + 73 + 11);
        session.frames(2);
        click(kDialogX + 82 + 34, kDialogY + 187 + 11);
    }

    std::unique_ptr<QuestGameFolder> folder_ = std::make_unique<QuestGameFolder>(founderScript());
};

TEST_F(NpcQuestsThroughHostTest, QuestFortySevenWithoutItsTableItemsLeavesTheQuestThatStartsHere) {
    takeAtStepOne(0, 47);
    session.recorder().answerRequest(22, 47, 1);
    session.recorder().clear();
    askAtTheFounder();
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{"hostQuestStepQuery 1 0 0"});
}

TEST_F(NpcQuestsThroughHostTest, ATakenQuestTheScriptLacksLeavesTheOthers) {
    takeAtStepOne(0, 60);  // the script ends at quest 47
    session.recorder().clear();
    askAtTheFounder();
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{"hostQuestStepQuery 1 0 0"});
}

// The same quests with the fourth record damaged: the scan reads three of the records.
class DamagedScriptThroughHostTest : public NpcQuestsThroughHostTest {
protected:
    DamagedScriptThroughHostTest() {
        std::vector<kit::QuestDef> quests = founderScript();
        quests[0].conditions = {{1, 200, 0}};  // nothing to take
        std::vector<std::uint8_t> bytes = kit::writeQuestScript(quests);
        std::size_t fourth = 0;
        for (int q = 0; q < 3; ++q) fourth += kit::questRecordSize(quests[static_cast<std::size_t>(q)]);
        bytes[fourth + 198] = 0xFF;  // a step count no record can have
        folder_->writeScript(bytes);
    }
    int orangeUnderTheList() {
        return countSurfacePixels(session.host().backBuffer(), kQuestsX + 20, kQuestsY + 95, kQuestsX + 200,
                                  kQuestsY + 116, kOrange565);
    }
};

TEST_F(DamagedScriptThroughHostTest, TheListTabShowsNoRowForRecordsNeverRead) {
    ctrl('Q');
    session.frames(25);
    click(kQuestsX + 229 + 7, kQuestsY + 112 + 48);  // the list tab
    session.frames(1);
    EXPECT_GT(orangeUnderTheList(), 20) << "the empty list's text, not a row";
}

}  // namespace
}  // namespace tolvaren::test
