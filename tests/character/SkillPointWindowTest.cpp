// The skill point window on the reference host: the page of the class's own common skill, the
// rows of the skill tree's common tab, the money left beside the trade, and learning a level
// through the host after the question.
#include "tests/character/CharacterTestSupport.h"

#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

constexpr int kSelectionSlot = 132;
constexpr int kTabHighlightSlot = 66;

// Class 105 maps to common kind 2, so opening on its own page can be told apart from merely
// starting on page 0.
class SkillPointTest : public CharacterModuleTest {
protected:
    int classCode() const override { return 105; }
    void SetUp() override {
        CharacterModuleTest::SetUp();
        points = mi.windows().skillPointWindow;
        ASSERT_NE(points, nullptr);
    }
    void open() { openWindow(SkillPointWindow::kWindowId); }
    // Group 12, level 3, with everything it needs: group 12 at level 2, the class's own common
    // skill begun, level 35, 6 points and 300,000.
    void selectLearnableLevel() {
        character().setLevel(40);
        character().setMoney(400000);
        extended().setSkillPoints(10);
        extended().setCommonSkillLevel(1, 2);
        extended().setCommonSkillLevel(2, 1);
        open();
        // The page comes first, since changing it puts the selection back on row 0. Rows count
        // from 0, so row 2 is LV3, one above the level 2 set for this skill.
        press(points->pageButton(1));
        press(points->rowButton(2));
    }
    // Setting the front request to 1 before each click gives the tests a known start: a 0
    // afterwards can only come from the click or its frame.
    void press(const Button& b) {
        points->setFrontRequest(1);
        clickButton(b);
        frames(1);
    }
    // The level texts queued in the rows, top to bottom.
    std::vector<std::string> rowLevels(const std::vector<DrawEntry>& list) {
        std::vector<std::string> out;
        for (int i = 0; i < SkillPointWindow::kRowCount; ++i) {
            const Button& b = points->rowButton(i);
            const DrawEntry* e = textAt(list, b.x + 4 + 18, b.y + 4 + 21);
            if (e != nullptr) out.emplace_back(e->text);
        }
        return out;
    }

    SkillPointWindow* points = nullptr;
};

TEST_F(SkillPointTest, OpensOnTheClassesOwnCommonSkillAndAPageShowsItsRows) {
    open();
    EXPECT_EQ(points->page(), 2);
    EXPECT_EQ(points->selectedRow(), 0);
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(rowLevels(list), (std::vector<std::string>{"LV1", "LV2", "LV3", "LV4", "LV5", "LV6"}));
    ASSERT_EQ(spritesOf(list, kTabHighlightSlot).size(), 1u);
    EXPECT_EQ(spritesOf(list, kTabHighlightSlot)[0]->sourceRect.top, 23);

    press(points->rowButton(4));
    EXPECT_EQ(points->selectedRow(), 4);
    // Row 4 is picked first so that the return to row 0 can be seen; page 0 has three levels, so
    // row 4 would have no level there.
    press(points->pageButton(0));
    EXPECT_EQ(points->page(), 0);
    EXPECT_EQ(points->selectedRow(), 0) << "a page starts on its first row";
    list = pass();
    EXPECT_EQ(rowLevels(list), (std::vector<std::string>{"LV1", "LV2", "LV3"}));
    EXPECT_TRUE(spritesOf(list, kTabHighlightSlot).empty()) << "page 0's highlight is the skin's";
    const std::vector<const DrawEntry*> frame = spritesOf(list, kSelectionSlot);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0]->x, points->rowButton(0).x - 1);

    // Reopening starts over.
    press(points->closeButton());
    frames(25);
    EXPECT_EQ(points->visible(), 0);
    // The window was closed on page 0, so page 2 here is a fresh choice and not the page it was
    // left on.
    open();
    EXPECT_EQ(points->page(), 2);
}

TEST_F(SkillPointTest, ShowsTheMoneyLeftBesideTheTradeAndTheSkillPoints) {
    // 120,000 held less 20,000 put into the trade leaves the 100,000 expected below.
    character().setMoney(120000);
    records.setTradeOwnMoney(20000);
    extended().setSkillPoints(7);
    open();
    const std::vector<DrawEntry> list = pass();
    const std::int32_t x = points->x();
    const std::int32_t y = points->y();
    EXPECT_EQ(textOf(list, x + 190, y + 390), "100,000");
    EXPECT_EQ(textAt(list, x + 190, y + 390)->outlined, 0);
    EXPECT_EQ(textOf(list, x + 32, y + 365), "Skill Point :");
    EXPECT_EQ(textOf(list, x + 248, y + 365), "7 (SP)");
}

TEST_F(SkillPointTest, LearningAskAndSendsTheSelectedLevelOnYesOnly) {
    selectLearnableLevel();
    recorder.clear();
    // The press puts up the question and clears the front request that press() set to 1; the host
    // hears nothing until yes.
    press(points->learnButton());
    MessageBoxWindow* box = messageBox();
    ASSERT_EQ(box->visible(), 1);
    EXPECT_EQ(box->subKind(), SkillPointWindow::kLearnQuestion);
    EXPECT_EQ(box->kind(), 4);
    EXPECT_EQ(points->frontRequest(), 0);
    EXPECT_TRUE(callsOf("hostLearnSkill").empty());
    answerQuestion(true);
    EXPECT_EQ(callsOf("hostLearnSkill"), std::vector<std::string>{"hostLearnSkill 1 1 3"});
    // Ten more frames pass to show that one yes sends one call and isn't sent again.
    frames(10);
    EXPECT_EQ(callsOf("hostLearnSkill").size(), 1u);

    // Clearing the recorder drops the call from the yes above, so an empty list speaks for the no
    // alone.
    recorder.clear();
    press(points->learnButton());
    ASSERT_EQ(box->subKind(), SkillPointWindow::kLearnQuestion);
    answerQuestion(false);
    frames(10);
    EXPECT_TRUE(callsOf("hostLearnSkill").empty());
}

TEST_F(SkillPointTest, AQuestionWithoutItsTextShowsNoLineOfTheLastOne) {
    selectLearnableLevel();
    press(points->learnButton());
    MessageBoxWindow* box = messageBox();
    ASSERT_EQ(box->kind(), 4);
    // Without a filled line here, the empty lines checked later would prove nothing.
    ASSERT_STRNE(box->line(0), "") << "the first question has lines";
    answerQuestion(false);

    // The library now lacks the question's text.
    ASSERT_NO_FATAL_FAILURE(useOwnTexts({{1, "one"}}, "no-question"));
    press(points->learnButton());
    ASSERT_EQ(box->subKind(), SkillPointWindow::kLearnQuestion);
    frames(25);
    ASSERT_EQ(box->visible(), 1);
    const std::vector<DrawEntry> list = pass();
    const std::int32_t cx = box->x() + box->width() / 2;
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(box->line(i), "") << i;
        EXPECT_EQ(textAt(list, cx, box->y() + 20 + 14 * i), nullptr) << "line " << i;
    }
}

TEST_F(SkillPointTest, AFailedCheckShowsItsNoticeAndALearnedLevelNothing) {
    character().setLevel(5);
    open();
    const std::size_t before = centreNoticeCount();
    press(points->learnButton());
    EXPECT_EQ(messageBox()->visible(), 0);
    EXPECT_EQ(centreNoticeCount(), before + 1);
    EXPECT_EQ(lastCentreNotice(), messageText(357));

    // The selected row is still LV1 of page 2, and index 2 at level 1 makes it learned, so the
    // press ends with neither question nor notice. The click still sounds, which is why two
    // presses give two sounds.
    extended().setCommonSkillLevel(2, 1);
    frames(1);
    press(points->learnButton());
    EXPECT_EQ(messageBox()->visible(), 0);
    EXPECT_EQ(centreNoticeCount(), before + 1) << "a learned level gives no notice";
    EXPECT_EQ(clickSounds(), 2);
}

class SkillPointNoClassTest : public SkillPointTest {
protected:
    int classCode() const override { return 0; }
};

TEST_F(SkillPointNoClassTest, WithoutTheSkillTreesNodesOnlyTheSkinAndTabsShow) {
    open();
    EXPECT_EQ(points->page(), 0);
    const std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(rowLevels(list).empty());
    EXPECT_EQ(textOf(list, points->x() + 32, points->y() + 365), "<none>");
    EXPECT_EQ(points->drawFrame(mi.renderer()), 0);
}

TEST(SkillPointWindowValues, MainCommonKindByClass) {
    // The codes 101 to 108 fall into four kinds of two classes each, and the codes just outside
    // that range give 0, the same as 101 and 103.
    const std::pair<int, int> cases[] = {{101, 0}, {103, 0}, {102, 1}, {104, 1}, {105, 2},
                                         {106, 2}, {107, 3}, {108, 3}, {100, 0}, {109, 0}};
    for (const auto& [classCode, kind] : cases) EXPECT_EQ(SkillPointWindow::mainCommonKind(classCode), kind) << classCode;
}

}  // namespace
}  // namespace tolvaren::test
