// The warehouse keeper's page through the host and the mouse: its own Quest button from level
// 50 on beside the standard one, the quest details it leads to, and the first unlock stage
// asked for after the keeper's talk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc/QuestUnlockPage.h"
#include "npcpages4/FollowUpTestSupport.h"

namespace tolvaren::test {
namespace {

// Checks the warehouse keeper's page, where two Quest buttons can lie on the same spot: the page's
// own from level 50 on, and the standard one when a quest is taken. A click there goes to the
// page's own button if it is drawn, which leads to the quest details or, without quests, straight
// to the unlock talk; OK on the talk asks the host for index 0. Opening the page through the
// helper also clears the recorder, so each check counts only the calls made since the last
// opening.
class QuestUnlockPageTest : public FollowUpFixture {
protected:
    void open() {
        openPage(kWarehouseService);
        ASSERT_EQ(npc->dialogKind(), 0xffed0005u);
        recorder.clear();
    }
    void takeKeepersQuest() { takeQuest(0, 18, 0b1); }
    void clickQuest() { clickButton(125, 73); }
    static std::string firstLine(unsigned id) {
        const std::string t = text(id);
        return t.substr(0, t.find('\n'));
    }
};

TEST_F(QuestUnlockPageTest, OwnQuestButtonFromLevel50BesideTheStandardOne) {
    // The order of the cases matters: a quest once taken stays for the later rounds, so the two
    // without quests come first.
    const struct {
        std::int16_t level;
        bool quest;
        std::vector<std::int32_t> rows;  // at (x+125, y+73), in drawing order
    } kCases[] = {
        {49, false, {}},
        {50, false, {NpcDialogWindow::kQuestRow}},
        {49, true, {NpcDialogWindow::kQuestRow}},
        {50, true, {NpcDialogWindow::kQuestRow, NpcDialogWindow::kQuestRow}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.quest ? " with a quest" : " without quests"));
        player().setLevel(c.level);
        if (c.quest) takeKeepersQuest();
        open();
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(buttonRowsAt(list, 125, 73), c.rows);
        EXPECT_EQ(buttonRowsAt(list, 82, 164), std::vector<std::int32_t>{391});
        // The own button comes before the service column, the standard one after Close.
        const Buttons drawn = buttonsOf(list);
        std::vector<std::int32_t> order;
        for (const auto& b : drawn) order.push_back(b[2]);
        std::vector<std::int32_t> expected;
        if (c.level >= 50) expected.push_back(NpcDialogWindow::kQuestRow);
        // At level 50 with a quest the full order is Quest, Talk, 391, Close, Quest.
        expected.insert(expected.end(), {NpcDialogWindow::kTalkRow, 391, NpcDialogWindow::kCloseRow});
        if (c.quest) expected.push_back(NpcDialogWindow::kQuestRow);
        EXPECT_EQ(order, expected);
    }
}

TEST_F(QuestUnlockPageTest, OwnButtonWithoutQuestsLeadsToTheFirstUnlockTalk) {
    open();
    // A scrolled list from before must not carry over; the click has to put the first row back to
    // 0.
    npc->textList().firstRow = 3;
    clickQuest();
    EXPECT_EQ(npc->pageState(), QuestUnlockPage::kUnlockTalkPage);
    EXPECT_EQ(npc->textList().firstRow, 0);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), firstLine(QuestUnlockPage::kUnlockText));
    EXPECT_TRUE(unlockRequests().empty());
    clickOkOrBack();
    EXPECT_EQ(unlockRequests(), std::vector<std::string>{call("hostRequestNpcUnlock", {0, 0})});
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
}

// The level is checked again in each frame of the talk. Dropping to 49 sends the page back in one
// frame, and the next one draws the main page.
TEST_F(QuestUnlockPageTest, UnlockTalkGivesWayWhenTheStageIsNoLongerReached) {
    open();
    clickQuest();
    ASSERT_EQ(npc->pageState(), QuestUnlockPage::kUnlockTalkPage);
    player().setLevel(49);
    pass();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_TRUE(drawsPortrait(pass()));
    EXPECT_TRUE(unlockRequests().empty());
}

TEST_F(QuestUnlockPageTest, OwnButtonWithQuestsLeadsToTheDetails) {
    takeKeepersQuest();
    open();
    clickQuest();
    // The own button ends the frame: the standard one under it never sees the click.
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textsAt(list, 44, 60), std::vector<std::string>{"1. Quest 18"});
    EXPECT_EQ(textsAt(list, 44, 80), std::vector<std::string>{"2. " + text(651)});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kBackRow});

    // The second row is the way to the unlock when quests are listed; its talk and request are the
    // same as without quests.
    clickRow(1);
    EXPECT_EQ(npc->pageState(), QuestUnlockPage::kUnlockTalkPage);
    clickOkOrBack();
    EXPECT_EQ(unlockRequests(), std::vector<std::string>{call("hostRequestNpcUnlock", {0, 0})});

    open();
    clickQuest();
    clickRow(0);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), "quest 18 step 0");
    clickOkOrBack();
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{call("hostQuestStepQuery", {18, 0, 0})});
    EXPECT_TRUE(unlockRequests().empty());

    // The third opening tries Back, which leaves the details for the main page.
    open();
    clickQuest();
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
}

// At level 49 the page's own button is missing, so the same click reaches the standard one and no
// unlock is offered on the way.
TEST_F(QuestUnlockPageTest, BelowLevel50TheStandardQuestButtonOpensTheQuestList) {
    player().setLevel(49);
    takeKeepersQuest();
    open();
    clickQuest();
    // The list of one quest picks it at once.
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), "quest 18 step 0");
}

}  // namespace
}  // namespace tolvaren::test
