// The node tables of every class against the fixed rows: groups, levels, effects and every
// requirement, plus the cross-class rows, names and the images the windows cut cells from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/SkillNodeTables.h"
#include "toolkit/ImageBank.h"

namespace tolvaren::test {
namespace {

using T = SkillNodeTables;

// The groups one class takes for its nodes: main fills row 0, second row 1, attr the three nodes
// of row 2 and common row 3. Groups 0 to 7 double as the first index into kEffects.
struct ClassRow {
    int classCode, main, second, attr[3], common;
};
// Classes come in pairs that swap main and second: 101 with 103, 102 with 104, 105 with 106, 107
// with 108. Both classes of a pair have the same common group, and the pair decides which groups
// the cross-class rows leave out.
const ClassRow kClasses[] = {
    {101, 0, 1, {8, 8, 9}, 11},   {102, 2, 3, {10, 10, 8}, 12}, {103, 1, 0, {9, 9, 8}, 11},
    {104, 3, 2, {8, 8, 10}, 12},  {105, 4, 5, {8, 8, 9}, 13},   {106, 5, 4, {9, 9, 8}, 13},
    {107, 6, 7, {10, 10, 9}, 14}, {108, 7, 6, {9, 9, 10}, 14},
};

// An effect's two numbers and the id of the message text they are filled into.
struct Fx {
    double a, b;
    int text;
};
// Indexed by group 0 to 7, then by level minus 1. A main skill uses all six entries, while the
// second skill and the cross-class rows use the first three. The text id may change inside a row,
// as in group 6, so it can't be taken from the group alone.
const Fx kEffects[8][6] = {
    {{1.2, 10, 826}, {1.3, 15, 826}, {1.3, 20, 826}, {1.3, 25, 826}, {1.4, 30, 826}, {1.4, 35, 826}},
    {{16, 0, 829}, {24, 35, 830}, {32, 45, 834}, {40, 50, 834}, {44, 55, 834}, {48, 60, 834}},
    {{4, 15, 835}, {7, 15, 835}, {10, 20, 835}, {12, 25, 835}, {13, 25, 835}, {14, 30, 835}},
    {{5, 5, 836}, {10, 10, 836}, {10, 15, 837}, {15, 20, 837}, {20, 25, 837}, {20, 30, 837}},
    {{6, 10, 838}, {8, 15, 838}, {10, 20, 838}, {12, 25, 838}, {13, 25, 838}, {14, 30, 838}},
    {{20, 15, 839}, {30, 15, 839}, {35, 20, 839}, {40, 25, 839}, {45, 25, 839}, {50, 30, 839}},
    {{2, 30, 840}, {3, 30, 841}, {3, 30, 882}, {2, 30, 842}, {2, 30, 883}, {2, 30, 843}},
    {{20, 2, 844}, {23, 3, 844}, {26, 5, 844}, {32, 7, 844}, {34, 8, 844}, {40, 9, 844}},
};

// expectedRows fills this by position, so a field moved or inserted here shifts the values in each
// push_back below.
struct Expected {
    int group, level;
    double a, b;
    int effect, reqLevel, reqGroup, reqGroupLevel, points, money, reqText;
};

// Works the seven rows out from the class's groups, without calling SkillNodeTables, so the two
// can disagree. Levels n run from 1 and array indexes from 0, hence the n - 1 throughout.
std::vector<std::vector<Expected>> expectedRows(const ClassRow& c) {
    std::vector<std::vector<Expected>> rows(7);
    const int mainLevels[6] = {20, 40, 60, 70, 80, 90};
    const int mainPoints[6] = {3, 5, 7, 10, 12, 20};
    for (int n = 1; n <= 6; ++n) {
        const Fx& f = kEffects[c.main][n - 1];
        // Level n needs level n - 1 of the same group. For n = 1 that is level 0, which asks for
        // nothing, so the text changes to 827, a form without a skill name.
        rows[0].push_back({c.main, n, f.a, f.b, f.text, mainLevels[n - 1], c.main, n - 1,
                           mainPoints[n - 1], 0, n == 1 ? 827 : 828});
    }
    const int secondLevels[3] = {65, 75, 88};
    // The second skill starts from the main skill at level 3 and then follows its own chain. For
    // class 101, node 2 needs group 1 at level 1, character level 75 and 7 points.
    const int secondGroups[3] = {c.main, c.second, c.second};
    const int secondGroupLevels[3] = {3, 1, 2};
    const int secondPoints[3] = {5, 7, 10};
    const int attrLevels[3] = {50, 77, 85};
    // The first two attribute nodes depend on the main skill at levels 2 and 4, the third on the
    // second skill at level 2.
    const int attrGroups[3] = {c.main, c.main, c.second};
    const int attrGroupLevels[3] = {2, 4, 2};
    const int attrPoints[3] = {6, 10, 8};
    for (int n = 1; n <= 3; ++n) {
        const Fx& f = kEffects[c.second][n - 1];
        rows[1].push_back({c.second, n, f.a, f.b, f.text, secondLevels[n - 1], secondGroups[n - 1],
                           secondGroupLevels[n - 1], secondPoints[n - 1], 0, 828});
        const int g = c.attr[n - 1];
        // Attribute nodes carry no numbers, and their text follows from the group: 823 + 8 = 831,
        // the same id that names group 8.
        rows[2].push_back({g, n, 0, 0, 823 + g, attrLevels[n - 1], attrGroups[n - 1],
                           attrGroupLevels[n - 1], attrPoints[n - 1], 0, 828});
    }
    const int commonMoney[6] = {10000, 50000, 100000, 200000, 300000, 500000};
    for (int n = 1; n <= 6; ++n) {
        // In the common row both values and the points equal n, and the character level is 10 * n.
        // Group 11 gives text 836 + 11 = 847.
        rows[3].push_back({c.common, n, double(n), double(n), 836 + c.common, 10 * n, c.common,
                           n - 1, n, commonMoney[n - 1], n == 1 ? 845 : 846});
    }
    // Rows 4 to 6 take the common groups other than the class's own, in ascending order. Class 107
    // has 14 as its own, so they are 11, 12 and 13.
    int r = 4;
    for (int h = 11; h <= 14; ++h) {
        if (h == c.common) continue;
        const int levels[3] = {15, 25, 35};
        const int groups[3] = {c.common, h, h};
        const int groupLevels[3] = {1, 1, 2};
        for (int n = 1; n <= 3; ++n) {
            // The first level needs the class's own common group at level 1, the later ones the
            // previous level of h. Level 3 costs 2 * 3 = 6 points and 300000 money.
            rows[r].push_back({h, n, double(n), double(n), 836 + h, levels[n - 1], groups[n - 1],
                               groupLevels[n - 1], 2 * n, 100000 * n, 846});
        }
        ++r;
    }
    return rows;
}

// Checks each field of each node and that slots past a row's length stay null. The expected rows
// hold 6 + 3 + 3 + 6 + 3 * 3 = 27 nodes.
TEST(SkillNodeTables, EveryClassBuildsItsTwentySevenNodes) {
    for (const ClassRow& c : kClasses) {
        SCOPED_TRACE(c.classCode);
        T::Nodes nodes;
        ASSERT_TRUE(T::buildClassNodes(c.classCode, nodes));
        const auto rows = expectedRows(c);
        int total = 0;
        for (int row = 0; row < T::kRows; ++row) {
            SCOPED_TRACE(row);
            // Fatal on a mismatch, because rows[row][i] below is read up to rowLength(row) and
            // would run past a shorter expected row.
            ASSERT_EQ(T::rowLength(row), static_cast<int>(rows[row].size()));
            for (int i = 0; i < T::kMaxRowLength; ++i) {
                SCOPED_TRACE(i);
                if (i >= T::rowLength(row)) {
                    EXPECT_EQ(nodes[row][i], nullptr);
                    continue;
                }
                ASSERT_NE(nodes[row][i], nullptr);
                const SkillNode& n = *nodes[row][i];
                const Expected& e = rows[row][i];
                ++total;
                EXPECT_EQ(n.group, e.group);
                EXPECT_EQ(n.level, e.level);
                EXPECT_FLOAT_EQ(n.valueA, static_cast<float>(e.a));
                EXPECT_FLOAT_EQ(n.valueB, static_cast<float>(e.b));
                EXPECT_EQ(n.effectTextId, e.effect);
                EXPECT_EQ(n.requiredLevel, e.reqLevel);
                EXPECT_EQ(n.requiredGroup, e.reqGroup);
                EXPECT_EQ(n.requiredGroupLevel, e.reqGroupLevel);
                EXPECT_EQ(n.requiredPoints, e.points);
                EXPECT_EQ(n.requiredMoney, e.money);
                EXPECT_EQ(n.requirementTextId, e.reqText);
            }
        }
        EXPECT_EQ(total, T::kNodeCount);
    }
}

// Codes 100 and 109 lie just outside 101 to 108, and 65535 is the largest 16-bit code. A refused
// build must leave the first slot null.
TEST(SkillNodeTables, OtherClassCodesBuildNothing) {
    for (int code : {0, 100, 109, 201, 65535}) {
        SCOPED_TRACE(code);
        T::Nodes nodes;
        EXPECT_FALSE(T::buildClassNodes(code, nodes));
        EXPECT_EQ(nodes[0][0], nullptr);
        EXPECT_EQ(T::classChoices(code), nullptr);
        int groups[T::kCrossRows];
        EXPECT_EQ(T::crossClassGroups(code, groups), 0);
    }
}

TEST(SkillNodeTables, CrossClassTextsAreTheFirstThreeEffectsAndTheSmallTables) {
    for (int g = 0; g < 8; ++g) {
        for (int k = 0; k < 3; ++k) {
            const T::Effect e = T::crossClassEffect(g, k);
            EXPECT_FLOAT_EQ(e.valueA, static_cast<float>(kEffects[g][k].a));
            EXPECT_FLOAT_EQ(e.valueB, static_cast<float>(kEffects[g][k].b));
            EXPECT_EQ(e.textId, kEffects[g][k].text);
        }
        // Three levels exist per group, so index 3, a negative index and group 8 all give text 0.
        EXPECT_EQ(T::crossClassEffect(g, 3).textId, 0);
        EXPECT_EQ(T::crossClassEffect(g, -1).textId, 0);
    }
    EXPECT_EQ(T::crossClassEffect(8, 0).textId, 0);
    const int a[6] = {1, 2, 3, 4, 6, 10};
    const int b[6] = {3, 5, 7, 10, 15, 20};
    for (int i = 0; i < 6; ++i) {
        // The extra number depends on the text id and the level index. It becomes the "times" of a
        // tooltip: text 839 at index 5 gives 20, as in "Drain 50%, 20 times".
        EXPECT_EQ(T::effectExtraNumber(838, i), a[i]);
        EXPECT_EQ(T::effectExtraNumber(839, i), b[i]);
        EXPECT_EQ(T::effectExtraNumber(835, i), 0);
    }
    EXPECT_EQ(T::effectExtraNumber(838, 6), 0);
    EXPECT_EQ(T::effectExtraNumber(838, -1), 0);
}

// Of the eight class groups, the main and second of the class's pair drop out, which leaves six in
// ascending order.
TEST(SkillNodeTables, CrossClassRowsLeaveOutTheClassFamily) {
    struct Case {
        int classCode;
        std::vector<int> groups;
    };
    const Case cases[] = {
        {101, {2, 3, 4, 5, 6, 7}}, {103, {2, 3, 4, 5, 6, 7}}, {102, {0, 1, 4, 5, 6, 7}},
        {104, {0, 1, 4, 5, 6, 7}}, {105, {0, 1, 2, 3, 6, 7}}, {106, {0, 1, 2, 3, 6, 7}},
        {107, {0, 1, 2, 3, 4, 5}}, {108, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        int groups[T::kCrossRows] = {};
        ASSERT_EQ(T::crossClassGroups(c.classCode, groups), 6);
        EXPECT_EQ(std::vector<int>(groups, groups + 6), c.groups) << c.classCode;
    }
    // The number is group + 1 except that groups 1 and 2 trade places: group 1 has number 3, group
    // 2 has number 2.
    const int numbers[8] = {1, 3, 2, 4, 5, 6, 7, 8};
    for (int g = 0; g < 8; ++g) EXPECT_EQ(T::crossClassNumber(g), numbers[g]) << g;
    for (int g = 8; g <= 14; ++g) EXPECT_EQ(T::iconOrder(g), g);
}

// Three separate id ranges: groups 0 to 7 start at 258, 8 to 10 at 831, 11 to 14 at 851. Id 0
// means no name. classSkillNameId covers the first range, so group 8 gives 0 there although
// requirementSkillNameId knows it.
TEST(SkillNodeTables, GroupNames) {
    const std::pair<int, unsigned> names[] = {{0, 258}, {7, 265}, {8, 831},  {10, 833},
                                              {11, 851}, {14, 854}, {-1, 0}, {15, 0}};
    for (const auto& [group, id] : names) EXPECT_EQ(T::requirementSkillNameId(group), id) << group;
    EXPECT_EQ(T::classSkillNameId(3), 261u);
    EXPECT_EQ(T::classSkillNameId(8), 0u);
}

TEST(SkillNodeTables, ImageSlotsOfTheSkillAndMasteryWindows) {
    const std::pair<int, const char*> slots[] = {
        {40, "rz2\\w332.vz"},  {62, "rz2\\w281.vz"},  {63, "rz2\\w280.vz"},  {64, "rz2\\w279.vz"},
        {67, "rz2\\w276.vz"},  {133, "rz2\\w283.vz"}, {134, "rz2\\w282.vz"}, {199, "rz2\\w331.vz"},
        {214, "rz2\\w274.vz"}, {215, "rz2\\w273.vz"}, {52, "rz2\\w303.vz"},  {53, "rz2\\w302.vz"},
        {54, "rz2\\w301.vz"},  {55, "rz2\\w300.vz"},  {92, "rz2\\w110.vz"},  {143, "rz2\\w243.vz"},
        {187, "rz2\\b007.vz"}, {207, "rz2\\w299.vz"},
    };
    for (const auto& [slot, path] : slots) {
        // Fatal, because building a std::string from a null path is undefined.
        ASSERT_NE(ImageBank::slotPath(slot), nullptr) << slot;
        EXPECT_EQ(std::string(ImageBank::slotPath(slot)), path) << slot;
    }
}

}  // namespace
}  // namespace tolvaren::test
