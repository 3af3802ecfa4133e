// The trainer's and the watcher's pages through the host and the mouse: their columns (the
// watcher's moved by quest flag 34), the trainer's talk page, the services, and their quest
// lists with the choice list of the choice quests.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "crafting/ProductionWindow.h"
#include "npc/NpcShopWindow.h"
#include "npc/SkillServicePage.h"
#include "npcpages5/LaterKindsTestSupport.h"

namespace tolvaren::test {
namespace {

using Buttons = std::vector<std::vector<std::int32_t>>;
constexpr std::int32_t kQuest = NpcDialogWindow::kQuestRow;
constexpr std::int32_t kClose = NpcDialogWindow::kCloseRow;
constexpr std::int32_t kBack = NpcDialogWindow::kBackRow;

class SkillServicePageTest : public LaterKindsFixture {
protected:
    // The cast is not checked at run time, so the window id and the class must belong together.
    // The tests assert that the shop window is open before they read its code.
    std::uint32_t shopCode() const { return static_cast<NpcShopWindow*>(window(windowid::kNpcShopWindow))->shopCode(); }
    std::int32_t productionMode() const {
        return static_cast<ProductionWindow*>(window(windowid::kProductionWindow))->productionMode();
    }
};

TEST_F(SkillServicePageTest, TrainerMainPageAndItsServices) {
    takeQuest(0, 21);  // starts here: the Quest button stays
    openKind(kTrainerService, 0xffed0071u);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(buttonsOf(list), (Buttons{{125, 73, kQuest}, {125, 50, 0}, {82, 118, 1012}, {82, 141, 759},
                                        {82, 164, 782}, {82, 187, kClose}}));
    EXPECT_EQ(portraitOf(list), (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(titleOf(list), std::vector<std::string>{text(1071)});

    // Both services leave the dialogue open, so the second pass clicks on the same page without
    // reopening it. Clearing the recorder first leaves one call per pass to compare: pass 0 clicks
    // at y 141 and expects argument 0, pass 1 clicks at y 164 and expects 1.
    for (int which : {0, 1}) {
        SCOPED_TRACE(which);
        recorder.clear();
        clickButton(82, which == 0 ? 141 : 164);
        EXPECT_EQ(callsOf("hostNpcCompanionService"), std::vector<std::string>{call("hostNpcCompanionService", {which})});
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
    }
    // This button comes last because it closes the dialogue the loop above still needed.
    clickButton(82, 118);
    EXPECT_TRUE(closing());
    EXPECT_TRUE(isOpen(windowid::kSkillPointWindow));
}

TEST_F(SkillServicePageTest, TrainerTalkIsItsSecondPageFromTheFirstTopic) {
    openKind(kTrainerService, 0xffed0071u);
    // A topic other than 0 is set beforehand, so that the 0 read after the click shows that the
    // talk button reset it.
    npc->setTopicIndex(4);
    clickButton(125, 50);
    ASSERT_EQ(npc->pageState(), SkillServicePage::kTrainerTalkPage);
    EXPECT_EQ(npc->topicIndex(), 0);
    const std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(drawsTextFrame(list));
    EXPECT_EQ(shownLines(), pagedLines(text(1066), 190));
    EXPECT_EQ(buttonsOf(list), (Buttons{{82, 187, NpcDialogWindow::kOkRow}}));
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);

    // State 1 is no page of its own here: the main page shows.
    npc->setPageState(NpcDialogWindow::kTalkPage);
    // The main page has six buttons while a quest keeps the Quest button, as in the test above. No
    // quest is taken here, which leaves five.
    EXPECT_EQ(buttonsOf(pass()).size(), 5u);
}

TEST_F(SkillServicePageTest, WatcherColumnMovesUpWithQuestFlag34) {
    // With the flag the shop moves from y 141 to 118 and the first production button from 164 to
    // 141. The freed place at 164 goes to a second production button with mode 0xfff10011. The
    // click positions are listed apart from the buttons, so both must be changed together when the
    // column moves.
    const struct Case {
        bool flag34;
        Buttons buttons;
        int shopDy;
        std::vector<std::pair<int, std::uint32_t>> makes;  // dy, mode
    } kCases[] = {
        {false, {{125, 73, kQuest}, {125, 50, 1012}, {82, 141, 23}, {82, 164, 368}, {82, 187, kClose}}, 141,
         {{164, 0xfff10010u}}},
        {true,
         {{125, 73, kQuest}, {125, 50, 1012}, {82, 118, 23}, {82, 141, 368}, {82, 164, 344}, {82, 187, kClose}},
         118,
         {{141, 0xfff10010u}, {164, 0xfff10011u}}},
    };
    // Taken once for both cases, since each expected list starts with the Quest button.
    takeQuest(0, 22);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.flag34);
        // The flag is written in both directions and before the page opens, so a case does not
        // depend on what the one before it left behind.
        extended().setFinishedQuest(34, c.flag34);
        openKind(kWatcherService, 0xffed0058u);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(buttonsOf(list), c.buttons);
        EXPECT_EQ(portraitOf(list), (std::vector<std::int32_t>{4, 3}));
        EXPECT_EQ(titleOf(list), std::vector<std::string>{text(675)});

        clickButton(82, c.shopDy);
        EXPECT_TRUE(closing());
        ASSERT_TRUE(isOpen(windowid::kNpcShopWindow));
        EXPECT_EQ(shopCode(), 0xfffc0061u);
        // The window just opened must go before the next click. Otherwise a later isOpen check
        // could be met by the old window and not by the button under test.
        closeOthers();
        for (const auto& [dy, mode] : c.makes) {
            // Each service closes the dialogue, so every click needs a freshly opened page.
            openKind(kWatcherService, 0xffed0058u);
            clickButton(82, dy);
            EXPECT_TRUE(closing());
            ASSERT_TRUE(isOpen(windowid::kProductionWindow));
            // The modes are written as unsigned hex but the window returns a signed number:
            // 0xfff10010 is compared as -983024.
            EXPECT_EQ(productionMode(), static_cast<std::int32_t>(mode));
            closeOthers();
        }
        openKind(kWatcherService, 0xffed0058u);
        clickButton(125, 50);
        EXPECT_TRUE(closing());
        EXPECT_TRUE(isOpen(windowid::kSkillPointWindow));
        closeOthers();
    }
}

// One NPC's data for the quest tests. The service and the kind are passed together to openKind and
// must name the same NPC.
struct QuestCase {
    const char* name;
    std::int32_t service;
    std::uint32_t kind;
    std::uint32_t choiceQuest;
    // Must be smaller than choiceQuest, because the list test expects the choice quest on row 0
    // and the list runs from the largest number down.
    std::uint32_t plainQuest;
};

// Test names and messages show the case by its name.
void PrintTo(const QuestCase& c, std::ostream* os) { *os << c.name; }

// The parameter is added in a derived class, so the tests above can keep using the plain fixture
// with TEST_F while these run once per QuestCase.
class SkillServiceQuests : public SkillServicePageTest, public ::testing::WithParamInterface<QuestCase> {};

TEST_P(SkillServiceQuests, PendingChoiceGoesThroughTheChoiceList) {
    const QuestCase& c = GetParam();
    // With a single quest the page opens straight on the choice list. The test below takes two,
    // and then the quest list comes first.
    takeQuest(0, c.choiceQuest);
    extended().setU8(153, 1);  // the choice byte it indexes, +195, is still 0
    openKind(c.service, c.kind);
    ASSERT_EQ(npc->pageState(), SkillServicePage::kChoiceList);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textsAt(list, 110, 30), std::vector<std::string>{text(658)});
    EXPECT_EQ(buttonsOf(list), (Buttons{{82, 187, kBack}}));
    // Class 101 is offered choices 2, 3, 4, 5, 6 and 8: row 2 is choice 3.
    clickRow(1);
    // clickRow counts from 0, so index 1 is the second row. The host must receive the choice
    // number 3 and not the row index.
    EXPECT_EQ(callsOf("hostNpcChoice"), std::vector<std::string>{call("hostNpcChoice", {3})});
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    pass();
    // For the trainer's case this reads "quest 29 step 1".
    EXPECT_EQ(shownLines(), "quest " + std::to_string(c.choiceQuest) + " step 1");
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_EQ(callsOf("hostQuestStepQuery"),
              std::vector<std::string>{call("hostQuestStepQuery", {static_cast<long long>(c.choiceQuest), 1, 0})});

    // Back leaves the choice list without a choice.
    openKind(c.service, c.kind);
    ASSERT_EQ(npc->pageState(), SkillServicePage::kChoiceList);
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    // The first half made calls of both names, so these empty lists also rely on the earlier
    // record being gone after the page is reopened.
    EXPECT_TRUE(callsOf("hostNpcChoice").empty());
    EXPECT_TRUE(callsOf("hostQuestStepQuery").empty());
}

TEST_P(SkillServiceQuests, ListOfTwoPicksTheTextOrTheChoicesAndBacks) {
    const QuestCase& c = GetParam();
    takeQuest(0, c.choiceQuest);
    takeQuest(1, c.plainQuest);
    extended().setU8(153, 1);
    openKind(c.service, c.kind);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kQuestListPage);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textsAt(list, 44, 80).size(), 1u);
    EXPECT_EQ(buttonsOf(list), (Buttons{{82, 187, kBack}}));
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);

    // The quests are listed largest number first.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        // A click on a row leaves the list, so it is opened again for each row.
        openKind(c.service, c.kind);
        clickRow(row);
        // For the trainer, quest 29 stands on row 0 and leads to the choices, while quest 5 on row
        // 1 has its text shown at once.
        EXPECT_EQ(npc->pageState(), row == 0 ? SkillServicePage::kChoiceList : NpcDialogWindow::kQuestTextPage);
    }
    // The loop ended on row 1, so this OK answers the plain quest's text, and the query below
    // carries that quest's number.
    clickOkOrBack();
    EXPECT_EQ(callsOf("hostQuestStepQuery"),
              std::vector<std::string>{call("hostQuestStepQuery", {static_cast<long long>(c.plainQuest), 1, 0})});
}

// The case name becomes the end of the test's name. GoogleTest accepts letters, digits and
// underscores there and needs each name to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(LaterKinds, SkillServiceQuests,
                         ::testing::Values(QuestCase{"Trainer", kTrainerService, 0xffed0071u, 29, 5},
                                           QuestCase{"Watcher", kWatcherService, 0xffed0058u, 30, 6}),
                         [](const ::testing::TestParamInfo<QuestCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvaren::test
