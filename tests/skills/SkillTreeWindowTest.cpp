// The skill tree window on the reference host: the nodes of the player's class built on the
// first frame, the three tabs' layouts and selections, tooltips, and learning through the host
// after the message box's question.
#include <string>
#include <vector>

#include "SkillsTestSupport.h"
#include "hud/SkillChecks.h"
#include "hud/SkillTreeWindow.h"
#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::test {
namespace {

// The sheet of node icons, in cells of 29 by 29 pixels, eight to a row.
constexpr int kIconSlot = 134;
// The frame drawn around the selected node or cross-class cell.
constexpr int kFrameSlot = 133;
// Drawn while a cross-class cell is held down.
constexpr int kHeldCrossCellSlot = 40;

// A question's lines as the game folder's message library holds them.
std::vector<std::string> catalogueLines(unsigned id) {
    std::vector<std::string> lines;
    std::string line;
    // The added line break ends the last line, which would otherwise never be pushed.
    for (char c : kit::MessageCatalogue::texts().at(id) + "\n") {
        if (c != '\n') {
            // Blank lines are dropped, so two breaks in a row don't yield an empty entry.
            line += c;
        } else if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
    }
    // An empty text would make every comparison with it hold.
    EXPECT_FALSE(lines.empty()) << "text " << id;
    return lines;
}

// Fixture with the tree window of a class 101 character. Derived fixtures override classCode,
// because the window builds its nodes early and keeps them: a class written later in a test would
// not change them.
class SkillTreeTest : public SkillsModuleTest {
protected:
    virtual int classCode() const { return 101; }
    // The class code has to be in the records before the window's first frame, which reads it to
    // build the nodes.
    void prepareRecords() override { character().setClassCode(static_cast<std::uint16_t>(classCode())); }
    void SetUp() override {
        SkillsModuleTest::SetUp();
        tree = mi.windows().skillTreeWindow;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use tree
        // without checking it.
        ASSERT_NE(tree, nullptr);
    }
    void open() { openWindow(SkillTreeWindow::kWindowId); }
    void showTab(const Button& tabButton) {
        clickButton(tabButton);
        // The tab changes while a frame runs, so one has to pass before the layout of the new tab
        // can be read.
        frames(1);
        tree->setFrontRequest(1);
    }
    // Clicks a button of the tree and gives the tree the front again.
    void press(const Button& b) {
        // A question takes the front away from the tree, so it is given back before the click, or
        // a press after an answered question would not reach the tree as its front window.
        tree->setFrontRequest(1);
        clickButton(b);
        frames(1);
    }
    // The host grants every learn request: nothing here, the tests read the calls.
    std::vector<std::string> skillCalls() {
        std::vector<std::string> out;
        // The calls come out grouped by function name, not in the order they were made. Tests that
        // need the order between different functions can't take it from here.
        for (const char* name : {"hostLearnSkill", "hostSkillActionB", "hostSkillActionC"}) {
            for (const std::string& c : callsOf(name)) out.push_back(c);
        }
        return out;
    }
    std::vector<std::string> questionLines() {
        std::vector<std::string> out;
        MessageBoxWindow* box = messageBox();
        for (int i = 0; i < box->lineCount(); ++i) out.emplace_back(box->line(i));
        return out;
    }

    SkillTreeWindow* tree = nullptr;
};

// Class 105 has main group 4, second group 5, attribute groups 8, 8, 9 and common group 13.
class SkillTree105 : public SkillTreeTest {
protected:
    int classCode() const override { return 105; }
};
// Class 107's own common group is 14, the highest, so its node row 3 stands in the last column and
// not in the first.
class SkillTree107 : public SkillTreeTest {
protected:
    int classCode() const override { return 107; }
};
// Class 102's attribute row is 10, 10, 8, so the group that occurs once has the lower number.
class SkillTree102 : public SkillTreeTest {
protected:
    int classCode() const override { return 102; }
};
// Class code 0 has no node tables, so the build can't succeed.
class SkillTreeNoClass : public SkillTreeTest {
protected:
    int classCode() const override { return 0; }
};

// The nodes must exist without the window ever being opened, since other windows look them up
// through the tree.
TEST_F(SkillTree105, NodesAreBuiltOnTheFirstFrameWhileHidden) {
    EXPECT_EQ(tree->visible(), 0);
    // Falls to 0 once the nodes are built, which is what keeps a later change of class from
    // building them again.
    EXPECT_EQ(tree->buildPending(), 0);
    ASSERT_TRUE(tree->hasNodes());
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(tree->node(0, i), nullptr);
        EXPECT_EQ(tree->node(0, i)->group, 4);
        EXPECT_EQ(tree->node(0, i)->level, i + 1);
    }
    EXPECT_EQ(tree->node(2, 0)->group, 8);
    EXPECT_EQ(tree->node(2, 1)->group, 8);
    EXPECT_EQ(tree->node(2, 2)->group, 9);
    // Not rebuilt for another character.
    character().setClassCode(101);
    frames(2);
    // Still class 105's main group; class 101 would have given 0.
    EXPECT_EQ(tree->node(0, 0)->group, 4);
}

// A failed build leaves the request pending, so the window tries again on later frames until the
// character has a class with nodes.
TEST_F(SkillTreeNoClass, ACharacterWithoutAClassGetsNoNodesUntilOneIsBound) {
    EXPECT_FALSE(tree->hasNodes());
    EXPECT_EQ(tree->buildPending(), 1);
    std::int32_t count = -1;
    // The lookup has to cope with a tree that has no nodes and answers null.
    EXPECT_EQ(tree->findSkillNode(11, &count), nullptr);
    open();
    const std::vector<DrawEntry> list = pass();
    // The window can be opened and drawn without nodes; it just shows no icons.
    EXPECT_TRUE(spritesOf(list, kIconSlot).empty());
    character().setClassCode(106);
    frames(1);
    ASSERT_TRUE(tree->hasNodes());
    EXPECT_EQ(tree->node(0, 0)->group, 5);
    EXPECT_EQ(tree->buildPending(), 0);
}

// Covers the selection that each opening sets up and the column order of the common tab, which
// differs from the order of the node rows.
TEST_F(SkillTree107, OpeningSelectsTheFirstColumnsAndTheFirstCrossCell) {
    open();
    EXPECT_EQ(tree->tab(), SkillTreeWindow::kClassTab);
    // commonRow counts from node row 3, so 1 means row 4. For class 107 that is group 11, the
    // first column.
    EXPECT_EQ(tree->commonRow(), 1);
    EXPECT_EQ(tree->node(3 + tree->commonRow(), 0)->group, 11);
    // The first cross-class row of class 107 is group 0, whose number is 1.
    EXPECT_EQ(tree->crossNumber(), 1);
    EXPECT_EQ(tree->crossLevel(), 1);
    EXPECT_EQ(tree->crossRow(), 0);
    // Group 11 stands in the first column of the common tab.
    showTab(tree->commonTabButton());
    ASSERT_EQ(tree->tab(), SkillTreeWindow::kCommonTab);
    frames(1);
    EXPECT_EQ(tree->nodeButton(4, 0).x, tree->x() + 44);
    EXPECT_EQ(tree->nodeButton(3, 5).x, tree->x() + 195);  // G = 14 in the last column
    EXPECT_EQ(tree->nodeButton(3, 5).y, tree->y() + 295);
    EXPECT_EQ(tree->nodeButton(6, 2).x, tree->x() + 145);
    EXPECT_EQ(tree->nodeButton(6, 2).y, tree->y() + 160);
    // The selection survives closing and is reset by the next open.
    press(tree->nodeButton(5, 2));
    EXPECT_EQ(tree->commonRow(), 2);
    EXPECT_EQ(tree->commonNode(), 2);
    tree->setShown(WindowBase::kClosed, 0);
    // Closing takes several frames; these let it finish before the selection is read again.
    frames(25);
    EXPECT_EQ(tree->commonRow(), 2);
    open();
    EXPECT_EQ(tree->commonRow(), 1);
    EXPECT_EQ(tree->commonNode(), 0);
    EXPECT_EQ(tree->tab(), SkillTreeWindow::kClassTab);
}

// Pins down the class tab: button positions, skill names, icons by learned state, level labels and
// the selection frame.
TEST_F(SkillTree105, ClassTabLayoutNamesAndIcons) {
    extended().setMainSkillLevel(2);
    extended().setAttributeNodes(0x02);
    open();
    const int x = tree->x();
    const int y = tree->y();
    // The distances are uneven, 45 pixels and once 44, so each row's offset is listed and not
    // computed.
    const int rowY[6] = {70, 115, 160, 205, 249, 294};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tree->nodeButton(0, i).x, x + 92);
        EXPECT_EQ(tree->nodeButton(0, i).y, y + rowY[i]);
        EXPECT_EQ(tree->nodeButton(0, i).width, 37);
    }
    EXPECT_EQ(tree->nodeButton(1, 2).x, x + 163);
    EXPECT_EQ(tree->nodeButton(1, 2).y, y + 160);
    EXPECT_EQ(tree->nodeButton(2, 1).x, x + 139);
    EXPECT_EQ(tree->nodeButton(2, 1).y, y + 259);
    // Moves the pointer off the nodes, so that no tooltip adds entries to the list.
    moveTo(700, 500);
    const std::vector<DrawEntry> list = pass();
    // Class skill names start at text 258, so groups 4 and 5 are named by 262 and 263.
    const DrawEntry* main = findText(list, kit::MessageCatalogue::texts().at(258 + 4).c_str());
    const DrawEntry* second = findText(list, kit::MessageCatalogue::texts().at(258 + 5).c_str());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(main->x, x + 109);
    EXPECT_EQ(main->y, y + 51);
    EXPECT_EQ(second->x, x + 179);
    EXPECT_EQ(main->mainColour, 0x00FF00u);
    // Icons: group 4 learned (cell 4) for levels 1, 2; unlearned (cell 20) above.
    std::vector<std::pair<int, int>> icons;
    for (const DrawEntry* e : spritesOf(list, kIconSlot)) icons.emplace_back(e->x, e->sourceRect.left + 8 * 29 * (e->sourceRect.top / 29));
    // Finds the icon drawn 4 pixels inside the button and turns its source rectangle into a cell
    // number: top 58 and left 116 give 2 * 8 + 4 = 20. Without an icon there it gives -1, which no
    // cell number equals.
    auto cellAt = [&](const Button& b) {
        for (const DrawEntry* e : spritesOf(list, kIconSlot)) {
            if (e->x == b.x + 4 && e->y == b.y + 4) return (e->sourceRect.top / 29) * 8 + e->sourceRect.left / 29;
        }
        return -1;
    };
    // A learned node shows the cell with its group's number, an unlearned one the cell 16 further
    // on, two rows down the sheet: 4 and 20, 8 and 24.
    EXPECT_EQ(cellAt(tree->nodeButton(0, 0)), 4);
    EXPECT_EQ(cellAt(tree->nodeButton(0, 1)), 4);
    EXPECT_EQ(cellAt(tree->nodeButton(0, 2)), 20);
    EXPECT_EQ(cellAt(tree->nodeButton(1, 0)), 21);
    EXPECT_EQ(cellAt(tree->nodeButton(2, 0)), 24);  // group 8, bit 0x01 clear
    EXPECT_EQ(cellAt(tree->nodeButton(2, 1)), 8);   // bit 0x02 set
    // One icon for each node of the tab: 6 main, 3 second and 3 attribute nodes.
    EXPECT_EQ(spritesOf(list, kIconSlot).size(), 12u);
    // The main skill alone has a sixth level, so this label can belong to no other node.
    const DrawEntry* level = findText(list, "LV6");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->x, tree->nodeButton(0, 5).x + 18);
    EXPECT_EQ(level->y, tree->nodeButton(0, 5).y + 22);
    EXPECT_EQ(level->mainColour, 0x60FFu);
    // The selection frame at the selected node.
    const auto frames = spritesOf(list, kFrameSlot);
    // One frame in all: the tab has a single selection across its three node rows, and opening
    // puts it on the first main node.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->x, tree->nodeButton(0, 0).x - 3);
    EXPECT_EQ(frames[0]->y, tree->nodeButton(0, 0).y - 1);
}

TEST_F(SkillTree105, HoveredNodeShowsItsTooltip) {
    open();
    hover(tree->nodeButton(0, 0));
    const std::vector<DrawEntry> list = pass();
    const DrawEntry* effect = findText(list, "Heal 6, 1 times, 10 seconds");
    const DrawEntry* need = findText(list, "Needs level 20, 3 points, 0 money");
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(effect->mainColour, 0xE1FFu);
    EXPECT_EQ(need->mainColour, 0x1EFFu);
    const Button& b = tree->nodeButton(0, 0);
    // The box is as wide as its longest line at 6 pixels a character plus 20: 33 * 6 + 20 = 218.
    const int width = static_cast<int>(std::string("Needs level 20, 3 points, 0 money").size()) * 6 + 20;
    const int height = 2 * 15 + 18;
    // The box is queued right before its lines.
    ASSERT_GT(effect, list.data());
    // Steps back one entry in the list. The check above keeps this from leaving the list when the
    // effect line is its first entry.
    const DrawEntry* box = effect - 1;
    EXPECT_EQ(box->alpha, 144u);
    EXPECT_EQ(box->colour, 0u);
    // The box is centred 19 pixels into the node, about half of its width of 37, and is held at 0
    // where it would pass the left edge of the screen.
    EXPECT_EQ(box->x, b.x + 19 - width / 2 < 0 ? 0 : b.x + 19 - width / 2);
    // The bottom edge lies 10 pixels below the node's top, so the box overlaps the node a little.
    EXPECT_EQ(box->y, b.y - height + 10);
    EXPECT_EQ(box->sourceRect.right, width);
    EXPECT_EQ(effect->y, box->y + 10);
    EXPECT_EQ(need->y, box->y + 25);
    // No tooltip away from the nodes.
    moveTo(700, 500);
    // The list returned by pass() is gone after this statement, so the pointer may be compared
    // with null but not read.
    EXPECT_EQ(findText(pass(), "Heal 6, 1 times, 10 seconds"), nullptr);
}

// Level 30 and 3 points meet the first main node, which needs level 20 and 3 points. No node is
// clicked, because opening has already selected it.
TEST_F(SkillTreeTest, LearningANodeAsksAndSendsOnYesOnly) {
    character().setLevel(30);
    extended().setSkillPoints(3);
    open();
    press(tree->learnButton());
    MessageBoxWindow* box = messageBox();
    EXPECT_EQ(box->visible(), 1);
    // Kind and sub-kind tell the tree, when the answer comes, which of its questions was asked.
    EXPECT_EQ(box->kind(), 4);
    EXPECT_EQ(box->subKind(), SkillTreeWindow::kLearnQuestion);
    EXPECT_EQ(questionLines(), catalogueLines(892));
    EXPECT_EQ(box->lineColour(0), 0x0000FFu);
    // The box takes the front from the tree, and nothing may reach the host before the answer.
    EXPECT_EQ(tree->frontRequest(), 0);
    EXPECT_TRUE(skillCalls().empty());
    answerQuestion(true);
    // The three numbers are the pending tab, kind and level: class tab, main skill, level 1.
    EXPECT_EQ(skillCalls(), std::vector<std::string>{"hostLearnSkill 0 0 1"});
    // Further frames show that one answer is sent once and not again on each frame.
    frames(10);
    EXPECT_EQ(skillCalls().size(), 1u);

    // Drops the call recorded for Yes, so that the check after No starts from an empty record.
    recorder.clear();
    press(tree->learnButton());
    ASSERT_EQ(box->subKind(), SkillTreeWindow::kLearnQuestion);
    answerQuestion(false);
    frames(10);
    EXPECT_TRUE(skillCalls().empty());
}

// Each case fails at one check: level 19 is one short of 20, the second main node lacks its level
// 1 although level and points suffice, and 2 points are one short of 3.
TEST_F(SkillTreeTest, FailedChecksShowTheirNoticeAndAskNothing) {
    struct Case {
        int row, node;
        std::uint16_t level;
        std::uint8_t points, main;
        std::string notice;
    };
    // 357 level, 855 prerequisite, 856 points.
    const Case cases[] = {
        {0, 0, 19, 3, 0, "Your level is too low for this item."},
        {0, 1, 50, 10, 0, kit::MessageCatalogue::texts().at(855)},
        {0, 0, 20, 2, 0, "Not enough skill points."},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        character().setLevel(c.level);
        extended().setSkillPoints(c.points);
        extended().setMainSkillLevel(c.main);
        press(tree->nodeButton(c.row, c.node));
        const std::size_t before = centreNoticeCount();
        // Cleared after the node was selected, so the single click sound counted below is the
        // learn button's.
        recorder.clear();
        press(tree->learnButton());
        EXPECT_EQ(centreNoticeCount(), before + 1);
        EXPECT_EQ(lastCentreNotice(), c.notice);
        EXPECT_EQ(lastCentreColour(), 0x0000FFu);
        EXPECT_EQ(messageBox()->visible(), 0);
        EXPECT_EQ(clickSounds(), 1u);
    }
    // Already learned: neither a notice nor a question.
    extended().setMainSkillLevel(1);
    // Level 1 is now learned, so the learn button has nothing to report and nothing to ask.
    press(tree->nodeButton(0, 0));
    const std::size_t before = centreNoticeCount();
    press(tree->learnButton());
    EXPECT_EQ(centreNoticeCount(), before);
    EXPECT_EQ(messageBox()->visible(), 0);
}

// The answer depends on the selected level against the learned one: equal asks a question, below
// it gives a notice, above it does nothing but click.
TEST_F(SkillTreeTest, SecondActionByTheLearnedLevel) {
    extended().setMainSkillLevel(3);
    open();
    // Level 3 = learned level: the question, and Yes sends the action.
    press(tree->nodeButton(0, 2));
    // The pending level is the node's level, counted from 1, so index 2 gives 3.
    EXPECT_EQ(tree->pendingLevel(), 3);
    press(tree->secondActionButton());
    ASSERT_EQ(messageBox()->visible(), 1);
    EXPECT_EQ(messageBox()->subKind(), SkillTreeWindow::kSecondActionQuestion);
    EXPECT_EQ(questionLines(), std::vector<std::string>{"Use this skill level?"});
    answerQuestion(true);
    EXPECT_EQ(skillCalls(), std::vector<std::string>{"hostSkillActionB 0 0 3"});
    // Level 2, below the learned level: notice 857.
    recorder.clear();
    press(tree->nodeButton(0, 1));
    const std::size_t before = centreNoticeCount();
    press(tree->secondActionButton());
    EXPECT_EQ(centreNoticeCount(), before + 1);
    EXPECT_EQ(lastCentreNotice(), kit::MessageCatalogue::texts().at(857));
    EXPECT_EQ(messageBox()->visible(), 0);
    // Level 4, not learned: only the click.
    recorder.clear();
    press(tree->nodeButton(0, 3));
    // Removes the sound of the node click, so the one counted below belongs to the action button.
    recorder.clear();
    press(tree->secondActionButton());
    // Still before + 1 from the notice for level 2; level 4 has added none.
    EXPECT_EQ(centreNoticeCount(), before + 1);
    EXPECT_EQ(messageBox()->visible(), 0);
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_TRUE(skillCalls().empty());
}

TEST_F(SkillTreeTest, CommonTabSecondActionAsksItsOwnQuestion) {
    // The kind of a common skill is its group minus 11, so kind 0 is group 11, the common group of
    // class 101.
    extended().setCommonSkillLevel(0, 2);
    open();
    showTab(tree->commonTabButton());
    frames(1);
    // The second action takes the learn button's place.
    EXPECT_EQ(tree->secondActionButton().x, tree->x() + 27);
    press(tree->nodeButton(3, 1));
    EXPECT_EQ(tree->pendingTab(), 1);
    EXPECT_EQ(tree->pendingKind(), 0);
    EXPECT_EQ(tree->pendingLevel(), 2);
    press(tree->secondActionButton());
    ASSERT_EQ(messageBox()->visible(), 1);
    EXPECT_EQ(questionLines(), catalogueLines(868));
    answerQuestion(true);
    // The 1 in front marks the common tab; the class tab sends 0 there.
    EXPECT_EQ(skillCalls(), std::vector<std::string>{"hostSkillActionB 1 0 2"});
    // Learning a common level goes through the kind of the selected row.
    recorder.clear();
    character().setLevel(20);
    extended().setSkillPoints(10);
    character().setMoney(100000);
    tree->setFrontRequest(1);
    press(tree->nodeButton(4, 0));   // group 12, needs G at 1
    // Node row 4 is group 12 and so kind 1. Selecting the node is enough to change the pending
    // skill, with no button pressed.
    EXPECT_EQ(tree->pendingKind(), 1);
    EXPECT_EQ(tree->pendingLevel(), 1);
}

// A question lives as long as its box keeps the front. Once that is lost the box closes by itself,
// which must not count as a Yes.
TEST_F(SkillTreeTest, AQuestionThatLosesTheFrontIsClosed) {
    // Level 1 learned and selected is what the second action needs to ask its question.
    extended().setMainSkillLevel(1);
    open();
    press(tree->secondActionButton());
    MessageBoxWindow* box = messageBox();
    ASSERT_EQ(box->visible(), 1);
    // The box stays open for as many frames as the player needs; time alone doesn't close it.
    frames(25);
    ASSERT_EQ(box->visible(), 1);
    box->setFrontRequest(0);  // the player clicked another window
    frames(30);
    EXPECT_EQ(box->visible(), 0);
    EXPECT_TRUE(skillCalls().empty());
}

// Kind and level of an attribute node depend on its place in the row and not on its group number.
// The first two nodes are kind 1 at levels 1 and 2, the third is kind 3 at level 1, even though
// its group 8 is lower than their 10.
TEST_F(SkillTree102, AttributeNodesMakeThePendingSkill) {
    open();
    struct Case {
        int node, kind, level;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{2, 3, 1}}) {
        press(tree->nodeButton(2, c.node));
        EXPECT_EQ(tree->pendingTab(), 0);
        EXPECT_EQ(tree->pendingKind(), c.kind) << c.node;
        EXPECT_EQ(tree->pendingLevel(), c.level) << c.node;
    }
    EXPECT_EQ(tree->node(2, 2)->group, 8);
    press(tree->nodeButton(1, 1));
    // Kind 2 is the second skill, which puts it between the two attribute kinds.
    EXPECT_EQ(tree->pendingKind(), 2);
    EXPECT_EQ(tree->pendingLevel(), 2);
}

// Follows the cross-class tab from its layout through hovering, holding and selecting a cell to
// both of its questions. What is sent is the group's number and not the group, and the two differ
// in ways that depend on the group.
TEST_F(SkillTree105, CrossClassTab) {
    extended().setCrossClassKind(2);   // group 2's number
    extended().setCrossClassLevel(2);
    open();
    showTab(tree->crossTabButton());
    ASSERT_EQ(tree->tab(), SkillTreeWindow::kCrossTab);
    moveTo(700, 500);
    frames(1);
    std::vector<DrawEntry> list = pass();
    const int x = tree->x();
    const int y = tree->y();
    // Rows of class 105: groups 0, 1, 2, 3, 6, 7.
    const unsigned names[6] = {258, 259, 260, 261, 264, 265};
    // The names follow the rows that the class leaves in, 53 pixels apart.
    for (int r = 0; r < 6; ++r) {
        const DrawEntry* e = findText(list, kit::MessageCatalogue::texts().at(names[r]).c_str());
        ASSERT_NE(e, nullptr) << r;
        EXPECT_EQ(e->x, x + 64);
        EXPECT_EQ(e->y, y + 71 + 53 * r);
    }
    // Cells are numbered 3 * row + column, so 5 is row 1, column 2. Columns are 51 pixels apart:
    // 109 + 2 * 51 = 211.
    EXPECT_EQ(SkillTreeWindow::crossCell(5).x, x + 109 + 102);
    EXPECT_EQ(SkillTreeWindow::crossCell(5).y, y + 62 + 53);
    // Group 2 (row 2) has number 2: two learned levels in the top icon row, column 1.
    auto iconOf = [&](int index) -> const DrawEntry* {
        const Button& c = SkillTreeWindow::crossCell(index);
        for (const DrawEntry* e : spritesOf(list, kIconSlot)) {
            if (e->x == c.x && e->y == c.y) return e;
        }
        return nullptr;
    };
    // Cell 6 is the first level of row 2, which is group 2 for this class.
    ASSERT_NE(iconOf(6), nullptr);
    EXPECT_EQ(iconOf(6)->sourceRect.top, 0);
    // The icon column is the number minus 1: number 2 starts at 29, number 3 at 58.
    EXPECT_EQ(iconOf(6)->sourceRect.left, 29);
    EXPECT_EQ(iconOf(7)->sourceRect.top, 0);
    // The learned level is 2, so the third cell takes its icon from two rows further down, 2 * 29
    // = 58.
    EXPECT_EQ(iconOf(8)->sourceRect.top, 58);   // level 3 not learned
    EXPECT_EQ(iconOf(0)->sourceRect.top, 58);
    EXPECT_EQ(iconOf(3)->sourceRect.left, 58);  // group 1: number 3, column 2
    // The "Skill Point :" line is absent here.
    EXPECT_EQ(findText(list, "Skill Point :"), nullptr);
    // The selection frame around the first cell.
    const auto frame = spritesOf(list, kFrameSlot);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0]->x, SkillTreeWindow::crossCell(0).x - 7);

    // A hovered cell shows its tooltip; a held one does not.
    hover(SkillTreeWindow::crossCell(4));
    EXPECT_NE(findText(pass(), "Guard +24 for 35 seconds"), nullptr);
    const auto [hx, hy] = middle(SkillTreeWindow::crossCell(4));
    // Pressing without releasing keeps the cell held over a frame, during which the held image
    // replaces the tooltip.
    message(kLeftDown, 1, hx, hy);
    frames(1);
    list = pass();
    EXPECT_EQ(findText(list, "Guard +24 for 35 seconds"), nullptr);
    EXPECT_EQ(spritesOf(list, kHeldCrossCellSlot).size(), 1u);
    message(kLeftUp, 0, hx, hy);
    frames(1);
    // The release completes the click. Cell 4 is row 1, column 1: group 1 with number 3, and level
    // 1 + 1 = 2.
    EXPECT_EQ(tree->crossRow(), 1);
    EXPECT_EQ(tree->crossColumn(), 1);
    EXPECT_EQ(tree->crossNumber(), 3);
    EXPECT_EQ(tree->crossLevel(), 2);

    // Learn and second action, each after its question.
    press(tree->learnButton());
    ASSERT_EQ(messageBox()->visible(), 1);
    EXPECT_EQ(messageBox()->subKind(), SkillTreeWindow::kCrossLearnQuestion);
    EXPECT_EQ(questionLines(), catalogueLines(1057));
    answerQuestion(true);
    // Both questions end in the same host function. Its first number tells them apart, 1 for
    // learning and 0 for the second action, followed by the group's number and the level.
    EXPECT_EQ(skillCalls(), std::vector<std::string>{"hostSkillActionC 1 3 2"});
    // Clears the learn call, or it would stand before the second action's call in the comparison
    // below.
    recorder.clear();
    press(tree->secondActionButton());
    EXPECT_EQ(messageBox()->subKind(), SkillTreeWindow::kCrossSecondQuestion);
    answerQuestion(true);
    EXPECT_EQ(skillCalls(), std::vector<std::string>{"hostSkillActionC 0 3 2"});
    // Back to the class tab: the skill point line returns.
    press(tree->classTabButton());
    EXPECT_EQ(tree->tab(), SkillTreeWindow::kClassTab);
}

TEST_F(SkillTreeTest, SkillPointLineAndClose) {
    extended().setSkillPoints(17);
    open();
    const std::vector<DrawEntry> list = pass();
    const DrawEntry* label = findText(list, "Skill Point :");
    const DrawEntry* points = findText(list, "17 (SP)");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(label->x, tree->x() + 32);
    EXPECT_EQ(points->x, tree->x() + 248);
    EXPECT_EQ(points->y, tree->y() + 365);
    recorder.clear();
    press(tree->closeButton());
    // The window stays visible while it closes, so these frames pass before it is checked.
    frames(25);
    EXPECT_EQ(tree->visible(), 0);
    EXPECT_GE(clickSounds(), 1u);
}

// Other windows use these to reach the nodes and the learned state without repeating the tables or
// the checks.
TEST_F(SkillTreeTest, AccessorsForTheOtherWindows) {
    std::int32_t count = 0;
    SkillNode* const* row = tree->findSkillNode(11, &count);
    ASSERT_NE(row, nullptr);
    // The class's own common group has six levels and the other common groups three, so callers
    // must take the length of the row from the count.
    EXPECT_EQ(count, 6);
    EXPECT_EQ(row[5]->level, 6);
    row = tree->findSkillNode(13, &count);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(row[0]->group, 13);
    // Class 101 has no row of group 4, and the lookup answers null.
    EXPECT_EQ(tree->findSkillNode(4, &count), nullptr);
    // Class 101's attribute row is 8, 8, 9.
    const std::pair<std::uint8_t, std::array<int, 3>> cases[] = {
        {0x00, {0, 0, 0}}, {0x01, {1, 0, 0}}, {0x03, {2, 0, 0}}, {0x13, {2, 1, 0}}, {0x10, {0, 1, 0}}};
    for (const auto& [bits, expected] : cases) {
        extended().setAttributeNodes(bits);
        std::int32_t values[3] = {0, 0, 0};
        // Adds up the learned nodes by group, with group 8 at index 0. Bits 0x13 mean both nodes
        // of group 8 and the one of group 9, so 2, 1, 0.
        tree->countLearnedAttributeNodes(values);
        EXPECT_EQ((std::array<int, 3>{values[0], values[1], values[2]}), expected) << int(bits);
    }
    // Exactly what the first attribute node asks for: level 50, 6 points and the main skill at
    // level 2. One less of any would change the result.
    character().setLevel(50);
    extended().setSkillPoints(6);
    extended().setMainSkillLevel(2);
    extended().setAttributeNodes(0);
    EXPECT_EQ(tree->checkNodeLearnable(*tree->node(2, 0)), SkillChecks::kLearnable);
}

}  // namespace
}  // namespace tolvaren::test
