// The texts of the skill nodes with the game folder's message texts: effect lines, the
// requirement lines of both tabs, the skill point rows and the cross-class levels.
#include <cstdio>
#include <cstring>
#include <string>

#include "SkillsTestSupport.h"
#include "hud/SkillNodeTables.h"
#include "hud/SkillTooltips.h"
#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::test {
namespace {

using T = SkillNodeTables;
using Tips = SkillTooltips;

// A text of the game folder's catalogue, its numbers filled in.
std::string kitText(unsigned id) { return kit::MessageCatalogue::texts().at(id); }
// Uses the catalogue text itself as the printf format, so the id must name a text with exactly two
// integer placeholders.
std::string kitText(unsigned id, int a, int b) {
    char out[256];
    std::snprintf(out, sizeof out, kitText(id).c_str(), a, b);
    return out;
}

class SkillTooltipsTest : public SkillsModuleTest {
protected:
    // The node lives in the fixture's built, which the next call fills again, so use the reference
    // before calling node a second time.
    const SkillNode& node(int classCode, int row, int i) {
        EXPECT_TRUE(T::buildClassNodes(classCode, built));
        return *built[row][i];
    }
    std::string tooltip(const SkillNode& n, int* width = nullptr) { return Tips::skillNodeTooltip(n, width); }

    T::Nodes built;
};

// Each case picks a node by class, row and index, so a wrong group or level shows up as a wrong
// text or number.
TEST_F(SkillTooltipsTest, EffectLinesByTheirText) {
    struct Case {
        int classCode, row, i;
        std::string effect;
    };
    const Case cases[] = {
        {105, 0, 0, "Heal 6, 1 times, 10 seconds"},      // 838 with the small table
        {106, 0, 5, "Drain 50%, 20 times, 30 seconds"},  // 839
        {101, 0, 0, "Strikes x1.2 for 10 seconds"},      // 826 with a decimal
        {101, 0, 5, "Strikes x1.4 for 35 seconds"},
        {107, 0, 2, "Call 3 strong for 30 seconds"},     // 882
        {102, 0, 0, "Swift +4 for 15 seconds"},
        {101, 2, 2, kitText(832)},                       // group 9: 823 + 9
        {101, 3, 3, kitText(847, 4, 4)},                 // 836 + 11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const std::string text = tooltip(node(c.classCode, c.row, c.i));
        // Compares the part before the first line break; the requirement lines have their own
        // test.
        EXPECT_EQ(text.substr(0, text.find('\n')), c.effect);
    }
}

TEST_F(SkillTooltipsTest, RequirementLinesOfBothTabs) {
    int width = 0;
    std::string text = tooltip(node(105, 0, 0), &width);
    EXPECT_EQ(text, "Heal 6, 1 times, 10 seconds\nNeeds level 20, 3 points, 0 money");
    // The requirement part counts the line break too: 33 characters + 1 = 34, against 27 for the
    // effect line.
    EXPECT_EQ(width, static_cast<int>(std::strlen("Needs level 20, 3 points, 0 money")) + 1);
    // The second skill's level 2 names the second skill itself (class 101: group 1, text 259).
    text = tooltip(node(101, 1, 1));
    EXPECT_EQ(text.substr(text.find('\n') + 1), "Needs level 75, " + kitText(259) + " LV1, 7 points, 0 money");
    // Common rows: the money with separators; H's first level names G.
    text = tooltip(node(101, 3, 5));
    EXPECT_EQ(text.substr(text.find('\n') + 1), "Needs level 60, " + kitText(851) + " LV5, 6 points, 500,000 money");
    text = tooltip(node(101, 3, 0));
    // The first common level names no skill, since it needs no earlier level.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "Needs level 10, 1 points, 10,000 money");
    // Row 4 of class 107 is group 11, whose first level needs the class's own common group 14,
    // named by text 854.
    text = tooltip(node(107, 4, 0), &width);
    const std::string needs = "Needs level 15, " + kitText(854) + " LV1, 2 points, 100,000 money";
    EXPECT_EQ(text, kitText(847, 1, 1) + "\n" + needs);
    EXPECT_EQ(width, static_cast<int>(needs.size()) + 1);
}

TEST_F(SkillTooltipsTest, WidthIsTheLongerPart) {
    SkillNode n;
    n.effectTextId = 880;  // a long text without placeholders
    n.requirementTextId = 0;
    int width = 0;
    const std::string text = tooltip(n, &width);
    const std::string effect = messageText(880);
    EXPECT_EQ(text, effect + "\n");
    // No + 1 when the effect is the longer part: its length leaves out the break.
    EXPECT_EQ(width, static_cast<int>(effect.size()));
}

TEST_F(SkillTooltipsTest, MissingTextsGiveEmptyLines) {
    SkillNode n;
    n.effectTextId = 65000;
    n.requirementTextId = 828;
    n.requiredGroup = 40;  // no group: no name
    n.requiredLevel = 7;
    int width = -1;
    // An unknown group leaves its name empty but keeps the rest of the line, hence the two spaces
    // before LV0.
    EXPECT_EQ(tooltip(n, &width), "\nNeeds level 7,  LV0, 0 points, 0 money");
    n.requirementTextId = 1;
    EXPECT_EQ(tooltip(n, &width), "\n");
    // With both parts empty, the break alone makes the width 1. The requirement text below has no
    // such break and gives 0.
    EXPECT_EQ(width, 1);
    EXPECT_STREQ(Tips::skillNodeRequirementText(n, &width), "");
    EXPECT_EQ(width, 0);
}

TEST_F(SkillTooltipsTest, RequirementTextsOfTheSkillPointRows) {
    int width = 0;
    std::string text = Tips::skillNodeRequirementText(node(101, 0, 0), &width);
    EXPECT_EQ(text, "Level 20\nPoints 3\nMoney 0");
    // Here the width is the length of the whole text with its breaks: 8 + 1 + 8 + 1 + 7 = 25.
    EXPECT_EQ(width, static_cast<int>(text.size()));
    // With a required skill, points and money share the last line, so the text still has three
    // lines. A null width pointer is accepted.
    EXPECT_EQ(std::string(Tips::skillNodeRequirementText(node(101, 0, 1), nullptr)),
              "Level 40\n" + kitText(258) + " LV1\nPoints 5 Money 0");
    EXPECT_EQ(std::string(Tips::skillNodeRequirementText(node(101, 3, 0), nullptr)),
              "Level 10\nPoints 1\nMoney 10,000");
    // Row 6 of class 101 is group 14, and its third level needs its own level 2.
    EXPECT_EQ(std::string(Tips::skillNodeRequirementText(node(101, 6, 2), nullptr)),
              "Level 35\n" + kitText(854) + " LV2\nPoints 6 Money 300,000");
}

// The arguments are the group and a level index from 0. Cross-class levels have requirements of
// their own: character level 68, 78 or 90 and 1 to 3 points, with the same group's previous level
// from the second on. A group or index out of range gives an empty text.
TEST_F(SkillTooltipsTest, CrossClassLevels) {
    EXPECT_STREQ(Tips::skillLevelTooltip(4, 0), "Heal 6, 1 times, 10 seconds\nNeeds level 68, 1 point");
    EXPECT_EQ(std::string(Tips::skillLevelTooltip(4, 1)),
              "Heal 8, 2 times, 15 seconds\nNeeds level 78, " + kitText(262) + " LV1, 2 points");
    EXPECT_EQ(std::string(Tips::skillLevelTooltip(0, 2)),
              "Strikes x1.3 for 20 seconds\nNeeds level 90, " + kitText(258) + " LV2, 3 points");
    EXPECT_EQ(std::string(Tips::skillLevelTooltip(1, 1)),
              "Guard +24 for 35 seconds\nNeeds level 78, " + kitText(259) + " LV1, 2 points");
    EXPECT_STREQ(Tips::skillLevelTooltip(4, 3), "");
    EXPECT_STREQ(Tips::skillLevelTooltip(8, 0), "");
    EXPECT_STREQ(Tips::skillLevelTooltip(-1, 0), "");
}

// The x passed in is the box's middle and the y its bottom edge. For the longest line of 10
// characters the box is 80 wide and 48 high, so it starts at 60, 252, with its lines at y 262 and
// 277.
TEST_F(SkillTooltipsTest, BoxFitsItsLinesAndTheScreen) {
    Renderer* r = mi.renderer();
    const int before = r->entryCount();
    Tips::drawTooltipBox(r, "abcd\nabcdefghij", 100, 300);
    ASSERT_EQ(r->entryCount(), before + 3);
    const DrawEntry* box = r->entry(before);
    const int w = 10 * 6 + 20;
    const int h = 2 * 15 + 18;
    EXPECT_EQ(box->x, 100 - w / 2);
    EXPECT_EQ(box->y, 300 - h);
    EXPECT_EQ(std::string(r->entry(before + 1)->text), "abcd");
    EXPECT_EQ(r->entry(before + 1)->x, 100 - w / 2 + w / 2);
    EXPECT_EQ(r->entry(before + 1)->y, 300 - h + 10);
    EXPECT_EQ(r->entry(before + 2)->y, 300 - h + 25);
    Tips::drawTooltipBox(r, "abcd", 5, 300);
    // Each call queues the box and then its lines, so the boxes are entries 3 and 5 here. A 44
    // wide box around x 5 would start at -17 and is moved to 0; around 795 it would end at 817 and
    // is moved to 756.
    EXPECT_EQ(r->entry(before + 3)->x, 0);
    Tips::drawTooltipBox(r, "abcd", 795, 300);
    EXPECT_EQ(r->entry(before + 5)->x, 800 - (4 * 6 + 20));
    r->flushDrawList(host.displayDevice());
}

}  // namespace
}  // namespace tolvaren::test
