// The herald's page through the host and the mouse: its main and talk pages, the quest list
// that opens only to a character with the money of their level bracket (levels outside 10 to
// 99 count as the nearest bracket), and the step texts with their reward word replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc/BracketQuestPage.h"
#include "npc/QuestWindow.h"
#include "npcpages5/LaterKindsTestSupport.h"

namespace tolvaren::test {
namespace {

using Buttons = std::vector<std::vector<std::int32_t>>;
constexpr std::uint32_t kRedColour = 0x0000FF;

// The opening, the refusal notice and the paging helpers of the base fixture are shared here; each
// test sets level, money and quests before it opens the page, because the page judges them when it
// opens.
class BracketQuestPageTest : public LaterKindsFixture {
protected:
    // Calls made while opening are dropped, so later expectations see just what the clicks caused.
    void open() {
        openPage(kHeraldService);
        ASSERT_EQ(npc->dialogKind(), 0xffed0091u);
        ASSERT_TRUE(isOpen(windowid::kNpcDialogWindow));
        recorder.clear();
    }
    static std::string shortNotice() { return text(538) + " " + text(539); }
};

TEST_F(BracketQuestPageTest, MainAndTalkPages) {
    takeQuest(0, 23);  // starts here: the Quest button stays
    open();
    const std::vector<DrawEntry> list = pass();
    // Each entry is x and y within the window and the top of the sprite in the button sheet. The
    // lists are compared in drawing order, so a changed order fails too.
    EXPECT_EQ(buttonsOf(list), (Buttons{{125, 73, NpcDialogWindow::kQuestRow},
                                        {125, 50, NpcDialogWindow::kTalkRow},
                                        {82, 187, NpcDialogWindow::kCloseRow}}));
    EXPECT_EQ(portraitOf(list), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(titleOf(list), std::vector<std::string>{text(1279)});

    clickButton(125, 50);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kTalkPage);
    const std::vector<DrawEntry> talk = pass();
    EXPECT_TRUE(drawsTextFrame(talk));
    // Without a width, pagedLines breaks nothing and only drops empty lines.
    EXPECT_EQ(shownLines(), pagedLines(text(199)));
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    clickButton(82, 187);
    EXPECT_TRUE(closing());
}

// The amounts sit on both sides of a limit: level 21 is refused with 17999 and accepted with
// 18000. Brackets end on the tens, so level 20 still needs 15000 while 21 needs more.
TEST_F(BracketQuestPageTest, QuestListNeedsTheMoneyOfTheLevelBracket) {
    const struct Case {
        int level;
        std::uint32_t money;
        bool listed;
    } kCases[] = {
        {10, 14999, false}, {10, 15000, true},   {20, 15000, true},   {21, 17999, false},
        {21, 18000, true},  {40, 34999, false},  {41, 50000, true},   {55, 54999, false},
        {60, 55000, true},  {70, 100000, true},  {71, 129999, false}, {80, 130000, true},
        {81, 199999, false}, {90, 200000, true}, {91, 599999, false}, {91, 600000, true},
        {99, 600000, true},
        // Outside the brackets: the lowest and the highest apply.
        {1, 14999, false},  {9, 15000, true},    {100, 599999, false}, {300, 600000, true},
    };
    // Quest 8 has its current step at the herald but does not start there, so a refused page shows
    // no Quest button.
    takeQuest(0, 8);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.money));
        player().setLevel(static_cast<std::uint16_t>(c.level));
        player().setMoney(c.money);
        // The mark goes in before the page opens; whether it is still the newest notice then tells
        // if the page added one.
        markNotices();
        open();
        if (c.listed) {
            // The one row is picked at once: its step text shows.
            EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
            EXPECT_FALSE(noticeSinceMark());
            clickOkOrBack();
            EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{call("hostQuestStepQuery", {8, 1, 0})});
        } else {
            EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
            EXPECT_EQ(lastCentreNotice(), shortNotice());
            EXPECT_EQ(lastCentreColour(), kRedColour);
            // The newest notice comes first, so the mark in second place proves that exactly one
            // was added. The size check keeps the index in range when there are fewer.
            EXPECT_EQ(centreNotices().size() >= 2 ? centreNotices()[1] : "", kMark);
            EXPECT_TRUE(callsOf("hostQuestStepQuery").empty());
            EXPECT_EQ(buttonsOf(pass()).size(), 2u);  // Talk and Close
        }
        // The window is closed and settled, so the next case cannot pass on the page this one left
        // behind.
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

TEST_F(BracketQuestPageTest, ListOfTwoPicksAndBacks) {
    // Enough for the list to open at the level the fixture gives the character.
    player().setMoney(55000);
    takeQuest(0, 8);
    // A second ready quest prevents the automatic pick that a single row gets, so the list stays
    // up.
    takeQuest(1, 9);
    open();
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kQuestListPage);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textsAt(list, 44, 60).size(), 1u);
    EXPECT_EQ(textsAt(list, 44, 80).size(), 1u);
    EXPECT_EQ(buttonsOf(list), (Buttons{{82, 187, NpcDialogWindow::kBackRow}}));
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);

    open();
    // Row 1 is the lower of the two and holds quest 8, although it was taken first; quest 9 stands
    // above it.
    clickRow(1);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    pass();
    EXPECT_EQ(shownLines(), "quest 8 step 1");
}

// The reward message is 1320 plus the bracket: level 60 is in bracket 5 and gives 1325.
TEST_F(BracketQuestPageTest, StepTextNamesTheRewardOfTheBracket) {
    const struct Case {
        std::uint32_t quest;
        int level;
        std::string reward;
    } kCases[] = {
        {48, 60, text(1325)},  // bracket 5
        {48, 91, text(1329)},  // bracket 9
        {48, 15, text(1321)},  // bracket 1
        {49, 60, ""},
    };
    // The highest bracket's amount, so that money refuses none of these levels.
    player().setMoney(600000);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.quest) + " at " + std::to_string(c.level));
        // An empty reward message would make quest 48 look the same as quest 49, which has no
        // reward word, and the comparison would prove nothing.
        ASSERT_TRUE(c.quest == 49 || !c.reward.empty());
        takeQuest(0, c.quest);
        player().setLevel(static_cast<std::uint16_t>(c.level));
        open();
        ASSERT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
        pass();
        // Both places of the word must be replaced, and the replacement comes before the breaking
        // at 180 pixels, since the reward's length moves the breaks.
        EXPECT_EQ(shownLines(), pagedLines("take " + c.reward + " home\nand " + c.reward + " again", 180));
        EXPECT_EQ(shownLines().find("strq"), std::string::npos);
        clickOkOrBack();
        EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
        EXPECT_EQ(callsOf("hostQuestStepQuery"),
                  std::vector<std::string>{call("hostQuestStepQuery", {static_cast<long long>(c.quest), 1, 0})});
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

// Calls the replacement directly, without a window. For other quests the word is removed but the
// spaces around it stay, hence two spaces in "a  b".
TEST_F(BracketQuestPageTest, OnlyQuests47And48HaveARewardWord) {
    const struct Case {
        std::int32_t quest;
        std::int32_t bracket;
        std::string expected;
    } kCases[] = {
        {47, 3, "a " + std::string(QuestWindow::attribute47Text(3)) + " b"},
        {48, 3, "a " + std::string(QuestWindow::attribute48Text(3)) + " b"},
        {46, 3, "a  b"},
        {49, 9, "a  b"},
        {0, 1, "a  b"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.quest);
        EXPECT_EQ(BracketQuestPage::stepText("a strq b", c.quest, c.bracket), c.expected);
    }
    EXPECT_EQ(BracketQuestPage::stepText(nullptr, 48, 3), "");
    // Keeps the quest 47 case meaningful: with an empty attribute text it would equal the result
    // for a quest without a reward word.
    EXPECT_NE(QuestWindow::attribute47Text(3), std::string());
}

}  // namespace
}  // namespace tolvaren::test
