// The skill node tables fixed in the module: each class's skill choices, the effect sequences
// of the class skills, the cross-class texts and the rows of nodes built from them.
#pragma once

#include <cstdint>
#include <memory>

#include "hud/SkillNode.h"

namespace tolvaren {

class SkillNodeTables {
public:
    static constexpr int kFirstClass = 101;
    static constexpr int kClassCount = 8;
    // Class tab rows 0..2, then common tab rows 0..3.
    static constexpr int kRows = 7;
    static constexpr int kClassRows = 3;
    static constexpr int kCommonRows = 4;
    static constexpr int kFirstCommonRow = kClassRows;
    static constexpr int kMaxRowLength = 6;
    static constexpr int kNodeCount = 27;
    static constexpr int kClassSkillLevels = 6;
    static constexpr int kCrossLevels = 3;
    static constexpr int kCrossRows = 6;

    struct ClassChoices {
        int mainGroup;
        int secondGroup;
        int attributeGroups[3];  // the attribute row's levels 1, 2, 3
        int mainCommonGroup;
    };
    struct Effect {
        float valueA;
        float valueB;
        std::uint16_t textId;
    };
    using Nodes = std::unique_ptr<SkillNode>[kRows][kMaxRowLength];

    static int rowLength(int row) { return row >= 0 && row < kRows ? kRowLengths[row] : 0; }
    // Null for a class code outside 101..108.
    static const ClassChoices* classChoices(int classCode);
    // Level 1..6 of class skill group 0..7; a zero effect outside.
    static Effect classSkillEffect(int group, int level);
    // The cross-class text of class skill group 0..7 at level index 0..2.
    static Effect crossClassEffect(int group, int levelIndex);
    // The middle number of effect texts 838 and 839 at level index 0..5; 0 for any other.
    static int effectExtraNumber(unsigned effectTextId, int levelIndex);
    // The common-tab groups of a class: G, then the other three in ascending order.
    static void commonRowGroups(const ClassChoices& choices, int (&groups)[kCommonRows]);
    // The cross-class tab's rows: the class skill groups outside the class's family.
    // Returns how many were written (0 for an unknown class).
    static int crossClassGroups(int classCode, int (&groups)[kCrossRows]);
    // The icon sheet holds the class skills in the order 0, 2, 1, 3 ... 7.
    static int iconOrder(int group) { return group == 1 ? 2 : group == 2 ? 1 : group; }
    static int crossClassNumber(int group) { return iconOrder(group) + 1; }
    // Message text of a group's name: 258..265, 831..833, 851..854; 0 for no group.
    static unsigned requirementSkillNameId(int group);
    static unsigned classSkillNameId(int group);

    // The 27 nodes of a class into the seven rows; false, and nothing built, for a class code
    // outside 101..108.
    static bool buildClassNodes(int classCode, Nodes& rows);

private:
    static constexpr int kRowLengths[kRows] = {6, 3, 3, 6, 3, 3, 3};
};

}  // namespace tolvaren
