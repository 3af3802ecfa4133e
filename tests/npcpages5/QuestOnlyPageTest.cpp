// The NPCs that only answer a finished quest step, through the host and the mouse: without a
// step to hand in the window hides in its first frame; a finished step is handed in after one
// frame of the quest list; the keeper shows the step text first and takes quest 34's items
// back once that quest is done.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "npcpages5/LaterKindsTestSupport.h"

namespace tolvaren::test {
namespace {

struct QuestOnlyNpc {
    const char* name;
    std::int32_t number;
    std::uint32_t kind;
    std::uint32_t readyQuest;  // its step 1 is at this NPC
};

// Test names and messages show the case by its name.
void PrintTo(const QuestOnlyNpc& c, std::ostream* os) { *os << c.name; }

class QuestOnlyPageTest : public LaterKindsFixture {
protected:
    // Nothing of the window's own in a draw list: no skin, button, portrait or text frame.
    bool drawsNothing(const std::vector<DrawEntry>& list) const {
        for (int slot : {NpcDialogWindow::kStandardSkin, NpcDialogWindow::kButtonSheet, NpcDialogWindow::kPortraitSheet,
                         NpcDialogWindow::kTextFrame, NpcDialogWindow::kSmallSheet})
            if (!spritesOf(list, slot).empty()) return false;
        return true;
    }
    // The page opened over the herald's, so that its first frame is drawn in place rather than
    // off the screen where a window starts its slide.
    std::vector<DrawEntry> openOverOpenPage(std::int32_t service, std::int32_t number = kNpcNumber) {
        openPage(kHeraldService);
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        EXPECT_EQ(npc->x(), 543);
        recorder.clear();
        return openFirstFrame(service, number);
    }
    bool hidden() const { return npc->visible() == 0 && npc->openState() == WindowBase::kClosed; }
    // Only the Quest button, at (x+125, y+73) of the shown place (the hidden window has left it).
    bool drawsOnlyQuestButton(const std::vector<DrawEntry>& list) const {
        const std::vector<DrawEntry> buttons = spritesOf(list, NpcDialogWindow::kButtonSheet);
        return buttons.size() == 1 && buttons[0].sourceRect.top == NpcDialogWindow::kQuestRow &&
               buttons[0].x == 543 + 125 && buttons[0].y == 43 + 73;
    }
};

class QuestOnlyNpcs : public QuestOnlyPageTest, public ::testing::WithParamInterface<QuestOnlyNpc> {};

TEST_P(QuestOnlyNpcs, WithoutQuestsTheWindowHidesInItsFirstFrame) {
    const QuestOnlyNpc& c = GetParam();
    const std::vector<DrawEntry> first = openOverOpenPage(kQuestOnlyService, c.number);
    ASSERT_EQ(npc->dialogKind(), c.kind);
    EXPECT_TRUE(drawsNothing(first));
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(drawsNothing(pass()));
    EXPECT_TRUE(callsOf("hostQuestStepQuery").empty());
}

TEST_P(QuestOnlyNpcs, FinishedStepIsHandedInAfterOneFrameOfTheList) {
    const QuestOnlyNpc& c = GetParam();
    takeQuest(0, c.readyQuest);
    const std::vector<DrawEntry> first = openOverOpenPage(kQuestOnlyService, c.number);
    ASSERT_EQ(npc->dialogKind(), c.kind);
    EXPECT_TRUE(drawsNothing(first));
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestListPage);
    EXPECT_FALSE(hidden());
    EXPECT_TRUE(callsOf("hostQuestStepQuery").empty());

    EXPECT_TRUE(drawsNothing(pass()));
    EXPECT_TRUE(hidden());
    EXPECT_EQ(callsOf("hostQuestStepQuery"),
              std::vector<std::string>{call("hostQuestStepQuery", {static_cast<long long>(c.readyQuest), 1, 0})});
    // Hidden at once: no closing slide, so no closing call either.
    frames(3);
    EXPECT_TRUE(callsOf("hostNpcPageClosed").empty());
    EXPECT_EQ(callsOf("hostQuestStepQuery").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(LaterKinds, QuestOnlyNpcs,
                         ::testing::Values(QuestOnlyNpc{"Kind57", kKind57Npc, 0xffed0057u, 2},
                                           QuestOnlyNpc{"Kind5A", kKind5aNpc, 0xffed005au, 3},
                                           QuestOnlyNpc{"Kind80", kNpcNumber, 0xffed0080u, 4}),
                         [](const ::testing::TestParamInfo<QuestOnlyNpc>& info) { return std::string(info.param.name); });

TEST_F(QuestOnlyPageTest, QuestThatStartsHereOnlyFlashesItsButton) {
    takeQuest(0, 25);
    const std::vector<DrawEntry> first = openOverOpenPage(kQuestOnlyService, kKind57Npc);
    ASSERT_EQ(npc->dialogKind(), 0xffed0057u);
    EXPECT_TRUE(drawsOnlyQuestButton(first));
    EXPECT_TRUE(spritesOf(first, NpcDialogWindow::kStandardSkin).empty());
    EXPECT_TRUE(hidden());
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
}

TEST_F(QuestOnlyPageTest, TwoReadyStepsAskNothingWithoutARowPickedAtThisNpc) {
    // A row picked at the herald: the second of his two.
    player().setMoney(55000);
    takeQuest(0, 8);
    takeQuest(1, 9);
    openPage(kHeraldService);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kQuestListPage);
    clickRow(1);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    ASSERT_EQ(quests->npcSelectedRow(), 1);
    npc->setShown(WindowBase::kClosed, 1);
    settle();

    // Two steps ready at the quest-only NPC: its list is never shown long enough to pick from.
    takeQuest(2, 2);
    takeQuest(3, 27);
    recorder.clear();
    openFirstFrame(kQuestOnlyService, kKind57Npc);
    ASSERT_EQ(npc->dialogKind(), 0xffed0057u);
    ASSERT_EQ(quests->npcQuestCount(), 2);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestListPage);
    pass();
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(callsOf("hostQuestStepQuery").empty()) << "the herald's row is not this NPC's";

    // With one of them given up, the one left is picked by itself and asked about.
    extended().setActiveQuest(3, 0);
    extended().setU32(12 + 12 * 3 + 4, 0);
    quests->refreshQuestList(0, 0, 0);
    openFirstFrame(kQuestOnlyService, kKind57Npc);
    pass();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{call("hostQuestStepQuery", {2, 1, 0})});
}

// --- The keeper ---

TEST_F(QuestOnlyPageTest, KeeperShowsTheStepTextThenHandsItIn) {
    takeQuest(0, 7);
    const std::vector<DrawEntry> first = openOverOpenPage(kKeeperService);
    ASSERT_EQ(npc->dialogKind(), 0xffed0059u);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestListPage);
    EXPECT_TRUE(buttonsOf(first).empty());
    EXPECT_FALSE(hidden());
    settle();
    const std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(drawsTextFrame(list));
    EXPECT_EQ(shownLines(), "quest 7 step 1");
    EXPECT_EQ(buttonsOf(list), (std::vector<std::vector<std::int32_t>>{{82, 187, NpcDialogWindow::kOkRow}}));
    EXPECT_TRUE(callsOf("hostQuestStepQuery").empty());

    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    EXPECT_TRUE(closing());
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{call("hostQuestStepQuery", {7, 1, 0})});
    // While it slides out the text stays and nothing more is asked.
    const std::vector<DrawEntry> sliding = pass();
    EXPECT_TRUE(drawsTextFrame(sliding));
    EXPECT_EQ(shownLines(), "quest 7 step 1");
    settle();
    EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
    EXPECT_EQ(callsOf("hostQuestStepQuery").size(), 1u);
}

TEST_F(QuestOnlyPageTest, KeeperTakesQuest34sItemsBackOnceItIsDone) {
    extended().setFinishedQuest(34, true);
    put(40, kKeeperItem, 1);
    openPage(kKeeperService);
    ASSERT_TRUE(isOpen(windowid::kNpcDialogWindow));
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestListPage);
    pass();
    EXPECT_EQ(shownLines(), "quest 34 step 1");
    recorder.clear();
    clickOkOrBack();
    EXPECT_TRUE(closing());
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{call("hostQuestStepQuery", {34, 1, 0})});
    pass();
    EXPECT_EQ(shownLines(), "quest 34 step 1");
}

TEST_F(QuestOnlyPageTest, KeeperWithNothingToHandInIsNotShown) {
    const struct Case {
        const char* name;
        bool quest34Done;
        bool holdsItem;
    } kCases[] = {{"no quests", false, false}, {"quest 34 done, item not held", true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        extended().setFinishedQuest(34, c.quest34Done);
        if (!c.holdsItem) {
            player().setItemAt(40, 0, 0, 0);
            refresh();
        }
        openPage(kKeeperService);
        EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
        EXPECT_TRUE(callsOf("hostQuestStepQuery").empty());
    }
}

TEST_F(QuestOnlyPageTest, KeeperWithAQuestThatStartsHereHidesAtOnce) {
    takeQuest(0, 26);
    const std::vector<DrawEntry> first = openOverOpenPage(kKeeperService);
    EXPECT_TRUE(drawsOnlyQuestButton(first));
    EXPECT_TRUE(hidden());
}

}  // namespace
}  // namespace tolvaren::test
